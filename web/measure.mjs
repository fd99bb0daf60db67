// Measures the page: the size of jellyrun.js and jellyrun.wasm (as served and
// gzipped) and the time from navigation to the game's first frame in headless
// chromium, over several cold starts. Run after `make web`:
//   cd web && node measure.mjs [runs]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { launchOptions, phone, siteDir, startServer } from './tests/browser.mjs';

const runs = Number(process.argv[2] || 5);
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;

let total = 0, totalGzip = 0;
for (const name of ['jellyrun.js', 'jellyrun.wasm']) {
  const bytes = readFileSync(join(siteDir, name));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzip += gzip;
  console.log(`${name}: ${kb(bytes.length)} (${kb(gzip)} gzipped)`);
}
console.log(`together: ${(total / 1e6).toFixed(2)} MB (${(totalGzip / 1e6).toFixed(2)} MB gzipped)`);

const server = await startServer();
const browser = await chromium.launch(launchOptions);
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(phone);  // a fresh cache every time
    const page = await context.newPage();
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(
      () => typeof Module === 'object' && Module.calledRun &&
        JSON.parse(Module.ccall('jr_state_json', 'string', [], [])).frames >= 1,
      null, { polling: 'raf', timeout: 30000 });
    times.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
console.log(`first frame after navigation (ms, ${runs} cold starts): min ${times[0].toFixed(0)}, ` +
  `median ${times[Math.floor(times.length / 2)].toFixed(0)}, max ${times.at(-1).toFixed(0)}`);

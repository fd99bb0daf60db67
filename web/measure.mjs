// Measures the page: the size of jellyrun.js and jellyrun.wasm (as served and
// gzipped), the time from navigation to the game's first frame in headless
// chromium over several cold starts, and the steady frame time during autoplay
// at 360×640 CSS pixels and densities 1 and 3, each beside a bare WebGL page
// of the same size (one clear a frame), all in one browser. Run after `make web`:
//   cd web && node measure.mjs [runs] [seconds measured per page]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { gameState, launchOptions, phone, siteDir, startServer, waitForGame } from './tests/browser.mjs';

const runs = Number(process.argv[2] || 5);
const measuredSeconds = Number(process.argv[3] || 10);
// The game's buffer scale settles within seconds; its frames are measured after.
const settleSeconds = 12;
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

// The first frame is the first animation frame in which the page finds the
// game's frame counter at 1 or more, timed in the page itself (a time taken
// by a further call from here would add the round trip to the browser).
// Beside it, where the start-up went: the downloads, and the moments the
// program marks (src/platform/startup_marks.h), medians over the starts.
let server = await startServer();
let browser = await chromium.launch(launchOptions);
const times = [];
const moments = new Map();
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(phone);  // a fresh cache every time
    const page = await context.newPage();
    await page.goto(server.url, { waitUntil: 'commit' });
    const seen = await page.waitForFunction(
      () => typeof Module === 'object' && Module.calledRun &&
        JSON.parse(Module.ccall('jr_state_json', 'string', [], [])).frames >= 1 && performance.now(),
      null, { polling: 'raf', timeout: 30000 });
    times.push(await seen.jsonValue());
    const marks = await page.evaluate(() => [
      ...performance.getEntriesByType('resource').filter((r) => /jellyrun\.(js|wasm)/.test(r.name))
        .map((r) => [`${r.name.match(/jellyrun\.(js|wasm)/)[0]} arrived`, r.responseEnd]),
      ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('jellyrun:'))
        .map((m) => [m.name.slice('jellyrun:'.length), m.startTime]),
    ]);
    for (const [name, at] of marks) moments.set(name, [...(moments.get(name) || []), at]);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
console.log(`first frame after navigation (ms, ${runs} cold starts): min ${times[0].toFixed(0)}, ` +
  `median ${times[Math.floor(times.length / 2)].toFixed(0)}, max ${times.at(-1).toFixed(0)}`);
const middle = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log('start-up (median ms after navigation): ' + [...moments.entries()]
  .map(([name, at]) => [name, middle(at)]).sort((a, b) => a[1] - b[1])
  .map(([name, at]) => `${name} ${at.toFixed(0)}`).join(', '));

// --- frame times ----------------------------------------------------------------

// A page with nothing but a canvas of the game's size and a WebGL2 clear a frame.
const barePage = `<!doctype html><meta name="viewport" content="width=device-width,initial-scale=1">
<style>html,body{margin:0;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style>
<canvas id="c"></canvas><script>
  const c = document.getElementById('c');
  c.width = Math.round(innerWidth * devicePixelRatio);
  c.height = Math.round(innerHeight * devicePixelRatio);
  const gl = c.getContext('webgl2', { alpha: false, antialias: true, depth: true });
  (function frame() {
    gl.clearColor(0.89, 0.9, 0.62, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    requestAnimationFrame(frame);
  })();
</script>`;

// Frame intervals from the page's own animation frames, `seconds` long.
async function frameIntervals(page, seconds) {
  return page.evaluate((seconds) => new Promise((done) => {
    const intervals = [];
    let last = 0;
    const end = performance.now() + seconds * 1000;
    requestAnimationFrame(function tick(now) {
      if (last) intervals.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else done(intervals);
    });
  }), seconds);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measureFrames(density, bare) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: density });
  try {
    const page = await context.newPage();
    if (bare) {
      await page.setContent(barePage);
      await page.waitForTimeout(2000);
      return { median: median(await frameIntervals(page, measuredSeconds)) };
    }
    await page.goto(`${server.url}?arg=--autoplay&arg=endless`);
    await waitForGame(page, (s) => s.scene === 'Game', 30000);
    await page.waitForTimeout(settleSeconds * 1000);
    const intervals = await frameIntervals(page, measuredSeconds);
    const state = await gameState(page);
    return { median: median(intervals), scale: state.screen[0] / phone.viewport.width, scene: state.scene };
  } finally {
    await context.close();
  }
}

// One browser, one after the other, so that the bare page and the game meet
// the same machine.
server = await startServer();
browser = await chromium.launch(launchOptions);
try {
  const rows = [];
  for (const density of [1, 3]) {
    const bare = await measureFrames(density, true);
    const game = await measureFrames(density, false);
    rows.push({ density, bare, game });
  }
  for (const { density, bare, game } of rows) {
    console.log(`density ${density}: game ${game.median.toFixed(1)} ms a frame (buffer scale ${game.scale.toFixed(2)}, ` +
      `${game.scene}), bare WebGL page ${bare.median.toFixed(1)} ms, ratio ${(game.median / bare.median).toFixed(2)}`);
  }
} finally {
  await browser.close();
  await server.close();
}

// Measures the page: the size of jellyrun.js and jellyrun.wasm (as served and
// gzipped), the time from navigation to the game's first frame in headless
// chromium over several cold starts, and the steady frame time during autoplay
// at 360×640 CSS pixels and densities 1, 2 and 3, each beside two bare WebGL2
// pages of the same size: one that only clears, and one that plays the same
// game but draws its cubes as a straightforward renderer would (every cube in
// the view, one instanced draw: bench/web_bare_cubes.cpp), all in one browser,
// over several rounds (medians of the rounds). The game is measured twice:
// with its drawing scale chosen by its frame times, as players get it, and
// held at the device's full density (?scale=), the bare pages' pixel count.
// The governed scale is sampled every 250 ms over the measured seconds and
// given as its median and the share of the time at each scale. Beside each
// game's median interval, its frames a second: at 60 Hz most intervals stay
// one vsync long while up to half the frames come a vsync late.
// Run after `make web-bare`:
//   cd web && node measure.mjs [runs] [seconds measured per page] [rounds]
// Headless chromium holds animation frames to 60 Hz, so a frame's interval is
// a whole number of vsyncs; MEASURE_UNCAPPED=1 starts it with vsync and the
// frame-rate limit off, so the intervals measure what the frames cost.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { gameState, launchOptions, phone, siteDir, startServer, useArguments, waitForGame } from './tests/browser.mjs';

const runs = Number(process.argv[2] || 5);
const measuredSeconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 3);
// The game's buffer scale settles within seconds; its frames are measured after.
const settleSeconds = 12;
const uncapped = !!process.env.MEASURE_UNCAPPED;
const browserOptions = uncapped
  ? { ...launchOptions, args: [...launchOptions.args, '--disable-gpu-vsync', '--disable-frame-rate-limit'] }
  : launchOptions;
console.log(uncapped ? 'frames uncapped (no vsync, no frame-rate limit)' : 'frames held to 60 Hz (vsync)');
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
// The yardstick, timed the same way: a page of nothing but a canvas of the
// same size with a WebGL2 context of the game's attributes, one clear a frame.
const clearPage = `<!doctype html><meta name="viewport" content="width=device-width,initial-scale=1">
<style>html,body{margin:0;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style>
<canvas id="c"></canvas><script>
  const c = document.getElementById('c');
  c.width = Math.round(innerWidth * devicePixelRatio);
  c.height = Math.round(innerHeight * devicePixelRatio);
  const gl = c.getContext('webgl2', { alpha: false, antialias: true, depth: true });
  window.framesDrawn = 0;
  (function frame() {
    gl.clearColor(0.89, 0.9, 0.62, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    ++window.framesDrawn;
    requestAnimationFrame(frame);
  })();
</script>`;
let server = await startServer();
let browser = await chromium.launch(browserOptions);
const firstGameFrame = (page) => page.waitForFunction(
  () => typeof Module === 'object' && Module.calledRun &&
    JSON.parse(Module.ccall('jr_state_json', 'string', [], [])).frames >= 1 && performance.now(),
  null, { polling: 'raf', timeout: 30000 }).then((seen) => seen.jsonValue());
const times = [];
const secondTimes = [];
const bareTimes = [];
const moments = new Map();
try {
  for (let i = 0; i < runs; ++i) {
    const bare = await browser.newContext(phone);
    await bare.route('**/bare.html', (route) => route.fulfill({ contentType: 'text/html', body: clearPage }));
    const barePage = await bare.newPage();
    await barePage.goto(`${server.url}bare.html`, { waitUntil: 'commit' });
    const bareSeen = await barePage.waitForFunction(() => window.framesDrawn >= 1 && performance.now(),
      null, { polling: 'raf', timeout: 30000 });
    bareTimes.push(await bareSeen.jsonValue());
    await bare.close();

    const context = await browser.newContext(phone);  // a fresh cache every time
    const page = await context.newPage();
    await page.goto(server.url, { waitUntil: 'commit' });
    times.push(await firstGameFrame(page));
    const marks = await page.evaluate(() => [
      ...performance.getEntriesByType('resource').filter((r) => /jellyrun\.(js|wasm)/.test(r.name))
        .map((r) => [`${r.name.match(/jellyrun\.(js|wasm)/)[0]} arrived`, r.responseEnd]),
      ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('jellyrun:'))
        .map((m) => [m.name.slice('jellyrun:'.length), m.startTime]),
    ]);
    for (const [name, at] of marks) moments.set(name, [...(moments.get(name) || []), at]);
    // The second visit, once the service worker has kept the files.
    await page.waitForFunction(async () => navigator.serviceWorker.controller && (await caches.keys()).length === 1,
      null, { polling: 200, timeout: 30000 });
    await page.goto(server.url, { waitUntil: 'commit' });
    secondTimes.push(await firstGameFrame(page));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
for (const [name, values, starts] of [['first frame', times, 'cold starts'],
  ['first frame', secondTimes, 'second visits, from the offline copy'],
  ['bare WebGL2 page\'s first frame', bareTimes, 'cold starts']]) {
  values.sort((a, b) => a - b);
  console.log(`${name} after navigation (ms, ${runs} ${starts}): min ${values[0].toFixed(0)}, ` +
    `median ${values[Math.floor(values.length / 2)].toFixed(0)}, max ${values.at(-1).toFixed(0)}`);
}
const middle = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log('start-up (median ms after navigation): ' + [...moments.entries()]
  .map(([name, at]) => [name, middle(at)]).sort((a, b) => a[1] - b[1])
  .map(([name, at]) => `${name} ${at.toFixed(0)}`).join(', '));

// --- frame times ----------------------------------------------------------------


// The bare page of cubes, built by `make web-bare`.
const cubesDir = resolve(siteDir, '../build-web-tree/bare');

// Frame intervals from the page's own animation frames, `seconds` long; on
// the game's page also its drawing scale every 250 ms over the same seconds
// (the governor may move it while it is measured).
async function frameIntervals(page, seconds, { sampleScale = false } = {}) {
  return page.evaluate(({ seconds, sampleScale }) => new Promise((done) => {
    const intervals = [];
    const scales = [];
    const sample = () => {
      const state = JSON.parse(Module.ccall('jr_state_json', 'string', [], []));
      scales.push((state.screen[0] / innerWidth) * state.sceneScale);
    };
    if (sampleScale) sample();
    const sampler = sampleScale ? setInterval(sample, 250) : 0;
    let last = 0;
    const end = performance.now() + seconds * 1000;
    requestAnimationFrame(function tick(now) {
      if (last) intervals.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else {
        clearInterval(sampler);
        done(sampleScale ? { intervals, scales } : intervals);
      }
    });
  }), { seconds, sampleScale });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// The share of the samples at each scale, largest first: "2.50 80%, 2.00 20%".
const sharesOfScales = (scales) => {
  const counts = new Map();
  for (const scale of scales) counts.set(scale.toFixed(2), (counts.get(scale.toFixed(2)) || 0) + 1);
  return [...counts.entries()].sort((a, b) => b[0] - a[0])
    .map(([scale, n]) => `${scale} ${((n / scales.length) * 100).toFixed(0)}%`).join(', ');
};

async function measureFrames(density, kind, servers) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: density });
  try {
    const page = await context.newPage();
    if (kind === 'clear') {
      await page.setContent(clearPage);
      await page.waitForTimeout(2000);
      return { median: median(await frameIntervals(page, measuredSeconds)) };
    }
    if (kind === 'cubes') {
      await page.goto(servers.cubes.url);
      // The autopilot starts the run from the menu, as on the game's page.
      await page.waitForTimeout(settleSeconds * 1000);
      const intervals = await frameIntervals(page, measuredSeconds);
      const cubes = await page.evaluate(() => Module._bare_cubes_drawn());
      return { median: median(intervals), cubes };
    }
    const held = kind === 'held' ? `?scale=${density}` : '';
    await useArguments(page, ['--autoplay', 'endless']);
    await page.goto(`${servers.game.url}${held}`);
    await waitForGame(page, (s) => s.scene === 'Game', 30000);
    await page.waitForTimeout(settleSeconds * 1000);
    const { intervals, scales } = await frameIntervals(page, measuredSeconds, { sampleScale: true });
    const state = await gameState(page);
    return {
      median: median(intervals),
      perSecond: (intervals.length * 1000) / intervals.reduce((sum, ms) => sum + ms, 0),
      scales,
      scale: median(scales),
      canvas: state.screen.join('×'),
      scene: state.scene,
    };
  } finally {
    await context.close();
  }
}

// One browser, the pages one after the other, so that the bare pages and
// the game meet the same machine; round after round, since the machine may
// be shared.
const servers = { game: await startServer(), cubes: await startServer({ dir: cubesDir }) };
browser = await chromium.launch(browserOptions);
const densities = [1, 2, 3];
const results = Object.fromEntries(densities.map((d) => [d, { clear: [], cubes: [], game: [], held: [], scales: [], counts: [], rates: [], heldRates: [] }]));
try {
  for (let round = 0; round < rounds; ++round) {
    for (const density of densities) {
      const r = results[density];
      const clear = await measureFrames(density, 'clear', servers);
      const cubes = await measureFrames(density, 'cubes', servers);
      const game = await measureFrames(density, 'game', servers);
      const held = await measureFrames(density, 'held', servers);
      r.clear.push(clear.median);
      r.cubes.push(cubes.median);
      r.game.push(game.median);
      r.held.push(held.median);
      r.scales.push(...game.scales);
      r.rates.push(game.perSecond);
      r.heldRates.push(held.perSecond);
      r.counts.push(cubes.cubes);
      console.log(`round ${round + 1}, density ${density}: game ${game.median.toFixed(1)} ms, ` +
        `${game.perSecond.toFixed(1)} frames a second ` +
        `(scale ${game.scale.toFixed(2)} median: ${sharesOfScales(game.scales)}; at the end canvas ${game.canvas}, ${game.scene}), ` +
        `held at ${held.scale.toFixed(2)} ${held.median.toFixed(1)} ms, ${held.perSecond.toFixed(1)} frames a second, bare cubes ${cubes.median.toFixed(1)} ms (${cubes.cubes} cubes), clear only ${clear.median.toFixed(1)} ms`);
    }
  }
  console.log(`medians of ${rounds} rounds, ${measuredSeconds} s of frames per page:`);
  for (const density of densities) {
    const r = results[density];
    const game = median(r.game), held = median(r.held), cubes = median(r.cubes), clear = median(r.clear);
    console.log(`density ${density}: game ${game.toFixed(1)} ms, ${median(r.rates).toFixed(1)} frames a second ` +
      `(scale over the measured seconds: ` +
      `median ${median(r.scales).toFixed(2)}, ${sharesOfScales(r.scales)}), ` +
      `held at full density ${held.toFixed(1)} ms, ${median(r.heldRates).toFixed(1)} frames a second, bare cubes ${cubes.toFixed(1)} ms (${median(r.counts)} cubes), ` +
      `clear only ${clear.toFixed(1)} ms; game / bare cubes ${(game / cubes).toFixed(2)} ` +
      `(held ${(held / cubes).toFixed(2)}), game / clear ${(game / clear).toFixed(2)}`);
  }
} finally {
  await browser.close();
  await servers.game.close();
  await servers.cubes.close();
}

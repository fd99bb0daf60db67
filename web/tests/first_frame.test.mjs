// The first frame the page draws of a run is the run's own view: the track
// laid, the jelly on it, the camera looking down the track, as in its tenth
// frame (the jelly stands still for its first half second). The frames are
// taken from the canvas right after the game has drawn them, whichever way
// the run begins: the menu's tap, a confirmed restart, or the game scene
// opened first.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, phone, shareDiffering, shareOfColour, startBrowser, stopBrowser, useArguments, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Keeps the canvas of the first and the tenth frame drawn of the game scene's
// latest load (a restarted run is the same scene, one load later), as the
// page's state says what it drew.
function keepTheRunsFirstFrames() {
  window.runFrames = new Map();
  let lastDrawn = -1;
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    callback(time);
    if (typeof Module !== 'object' || !Module.calledRun) return;
    const state = JSON.parse(Module.ccall('jr_state_json', 'string', [], []));
    // Only a callback in which the game drew a frame: the canvas of any
    // other is whatever the browser left of the last one.
    if (state.frames === lastDrawn) return;
    lastDrawn = state.frames;
    if (state.drawnScene !== 'Game') return;
    const frames = window.runFrames.get(state.drawnLoad) ?? [];
    window.runFrames.set(state.drawnLoad, frames);
    if (frames.length >= 10) return;
    const n = frames.length;
    frames.push(n === 0 || n === 9 ? document.getElementById('canvas').toDataURL('image/png') : null);
  });
}

const centreOf = ([left, top, width, height]) => ({ x: left + width / 2, y: top + height / 2 });

async function press(page, control) {
  const state = await waitForGame(page, (s) => s.controls.includes(control));
  const at = centreOf(state.controlRects[control]);
  await page.touchscreen.tap(at.x, at.y);
}

// Each way into a run: the arguments the page opens with, what the player
// does before the run, and the scene loads that makes (the run is the load
// drawn that many after the one the page opened on).
const starts = [
  { name: 'after the menu\'s tap', args: [], loads: 1, begin: (page) => page.touchscreen.tap(180, 330) },
  { name: 'with the game scene opened first', args: ['--scene', 'Game'], loads: 0, begin: async () => {} },
  {
    name: 'after a confirmed restart', args: ['--scene', 'Game'], loads: 1,
    begin: async (page) => {
      // The first run has ridden off its start before it is thrown away.
      await waitForGame(page, (s) => s.frames > 60);
      await press(page, 'RestartButton');
      await press(page, 'YesButton');
    },
  },
];

for (const start of starts) {
  test(`the first frame of a run ${start.name} is the run's view, as its tenth`, { timeout: 60000 }, async () => {
    const context = await browser.newContext(phone);
    try {
      await context.addInitScript(keepTheRunsFirstFrames);
      const page = await context.newPage();
      // A fixed step: ten frames stay inside the jelly's standstill however slowly they are drawn.
      await useArguments(page, ['--seed', '3', '--fps', '60', ...start.args]);
      // The drawing scale held: a loaded machine would have the governor
      // change the canvas's size between the frames compared.
      await page.goto(`${server.url}?scale=${phone.deviceScaleFactor}`);
      const opened = await waitForGame(page, (s) => s.frames > 5);
      await start.begin(page);
      const load = opened.drawnLoad + start.loads;
      await page.waitForFunction((load) => (window.runFrames.get(load) ?? []).length >= 10, load, { timeout: 30000 });
      const run = await gameState(page);
      const [first, tenth] = await page.evaluate((load) => [window.runFrames.get(load)[0], window.runFrames.get(load)[9]], load);
      // The road covers the lower half: the fog shows there only beside it.
      const [fogBelow] = await shareOfColour(context, Buffer.from(first.split(',')[1], 'base64'), run.fogColor,
        [{ x0: 0, y0: 0.55, x1: 1, y1: 1 }], 10);
      assert.ok(fogBelow < 0.5, `the first frame shows no road: ${fogBelow} of its lower half is fog`);
      const differing = await shareDiffering(context, first, tenth);
      assert.ok(differing < 0.02, `the first frame differs from the tenth in ${(differing * 100).toFixed(1)} % of its pixels`);
    } finally {
      await context.close();
    }
  });
}

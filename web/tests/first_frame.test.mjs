// The first frame the page draws of a run is the run's own view: the track
// laid, the jelly on it, the camera looking down the track, as in its tenth
// frame (the jelly stands still for its first half second). The frames are
// taken from the canvas right after the game has drawn them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, phone, shareDiffering, shareOfColour, startBrowser, stopBrowser, useArguments, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Keeps the canvas of the first and the tenth frame drawn of the game scene,
// as the scene the page reports drawn says.
function keepTheRunsFirstFrames() {
  window.runFrames = [];
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    callback(time);
    if (typeof Module !== 'object' || !Module.calledRun || window.runFrames.length >= 10) return;
    const state = JSON.parse(Module.ccall('jr_state_json', 'string', [], []));
    if (state.drawnScene !== 'Game') return;
    const n = window.runFrames.length;
    window.runFrames.push(n === 0 || n === 9 ? document.getElementById('canvas').toDataURL('image/png') : null);
  });
}

test('the first frame of a run after the menu\'s tap is the run\'s view, as its tenth', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  try {
    await context.addInitScript(keepTheRunsFirstFrames);
    const page = await context.newPage();
    // A fixed step: ten frames stay inside the jelly's standstill however slowly they are drawn.
    await useArguments(page, ['--seed', '3', '--fps', '60']);
    await page.goto(server.url);
    await waitForGame(page, (s) => s.frames > 5);
    await page.touchscreen.tap(180, 330);
    await page.waitForFunction(() => window.runFrames.length >= 10, null, { timeout: 30000 });
    const run = await gameState(page);
    const [first, tenth] = await page.evaluate(() => [window.runFrames[0], window.runFrames[9]]);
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

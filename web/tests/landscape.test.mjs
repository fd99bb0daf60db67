// A phone turned sideways: the menu's middle band (right of the title's
// column, above the endless control) starts a run from its middle and from
// near its top and bottom edges, and the run's controls are there to press;
// the picture of the run shows the road under the jelly.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeFile } from 'node:fs/promises';
import { gameState, openGame, shareOfColour, startBrowser, stopBrowser, waitForGame } from './browser.mjs';

// Each frame is 1/30 s of game time however slowly the page draws.
const steadyTime = ['--fps', '30'];
const landscapePhone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Where in the band's height the tap lands, from its top.
for (const [where, share] of [['middle', 0.5], ['top', 0.05], ['bottom', 0.95]]) {
  test(`in landscape a tap at the ${where} of the middle band plays`, { timeout: 60000 }, async () => {
    const { context, page } = await openGame(browser, server.url, landscapePhone, steadyTime);
    try {
      const menu = await waitForGame(page, (s) => s.scene === 'MainMenu' && s.controls.includes('TapToPlay'));
      const [bandLeft, bandTop, bandWidth, bandHeight] = menu.controlRects.TapToPlay;
      await page.touchscreen.tap(bandLeft + bandWidth / 2, bandTop + bandHeight * share);
      const state = await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null, 20000);
      assert.ok(state.controls.includes('PauseButton') && state.controls.includes('RestartButton'), state.controls.join(', '));
      if (where !== 'middle') return;
      // The picture is taken while the run is on. A wait of 90 frames used to
      // outlast it: the game ran on the clock, a software-drawn page makes few
      // frames a second, and the unsteered run had crashed into the first row
      // and gone back to the menu. Now each frame is one step of game time
      // and the wait is for the run's own distance.
      const riding = await waitForGame(page, (s) => /DISTANCE : [2-9]/.test(s.labels.DistanceText ?? ''), 20000);
      const png = await page.locator('#canvas').screenshot();
      const after = await gameState(page);
      assert.ok(after.scene === 'Game' && !after.gameOver, `the run was over when its picture was taken: ${after.scene}`);
      // JR_PAGE_SHOT=FILE keeps the picture for the README.
      if (process.env.JR_PAGE_SHOT) await writeFile(process.env.JR_PAGE_SHOT, png);
      // The road, light grey and white, fills the bottom middle, where the
      // menu has only fog; the pause control stands at the top right.
      const [road] = await shareOfColour(context, png, [236, 236, 236], [{ x0: 0.4, y0: 0.9, x1: 0.6, y1: 1 }], 24);
      assert.ok(road > 0.5, `the road under the jelly: ${road}`);
      const [left, top, width, height] = riding.controlRects.PauseButton;
      const [pause] = await shareOfColour(context, png, [255, 255, 255],
        [{ x0: left / 915, y0: top / 412, x1: (left + width) / 915, y1: (top + height) / 412 }], 30);
      assert.ok(pause > 0.1, `the pause control: ${pause}`);
    } finally {
      await context.close();
    }
  });
}

// The restart question on a phone turned sideways stands beside PAUSED, not
// over it, its panel dark enough that nothing shows through, and the pause
// and resume controls, which cannot answer under it, are gone.
test('in landscape the restart question leaves PAUSED whole and hides what it makes unpressable', { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, server.url, landscapePhone, steadyTime);
  try {
    await waitForGame(page, (s) => s.scene === 'MainMenu' && s.controls.includes('TapToPlay'));
    await page.touchscreen.tap(457, 206);
    const riding = await waitForGame(page, (s) => s.scene === 'Game' && s.controls.includes('RestartButton'), 20000);
    const [rl, rt, rw, rh] = riding.controlRects.RestartButton;
    await page.touchscreen.tap(rl + rw / 2, rt + rh / 2);
    const asking = await waitForGame(page, (s) => s.labels.Question === 'RESTART THE RUN?' && s.labels.PausedText === 'PAUSED');
    const png = await page.locator('#canvas').screenshot();
    if (process.env.JR_PAGE_SHOTS) await writeFile(join(process.env.JR_PAGE_SHOTS, 'landscape-question.png'), png);
    assert.ok(!asking.controls.includes('PauseButton') && !asking.controls.includes('ResumeButton'), asking.controls.join(', '));
    const region = ([left, top, width, height]) => ({ x0: left / 915, y0: top / 412, x1: (left + width) / 915, y1: (top + height) / 412 });
    const apart = (a, b) => a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
    const paused = region(asking.labelRects.PausedText);
    for (const answer of ['YesButton', 'NoButton'])
      assert.ok(apart(paused, region(asking.controlRects[answer])), `PAUSED and ${answer} overlap`);
    assert.ok(apart(paused, region(asking.labelRects.Question)), 'PAUSED and the question overlap');
    // PAUSED is drawn whole, in white under the question's dimming layer
    // (35 %: 166); where the resume triangle was (the screen's middle, now
    // under the question's panel) and where the pause control was, nothing
    // white shows.
    const [pausedInk] = await shareOfColour(context, png, [166, 166, 166], [paused], 24);
    const [middle, pauseControl] = await shareOfColour(context, png, [255, 255, 255],
      [{ x0: 0.47, y0: 0.46, x1: 0.53, y1: 0.52 }, region(riding.controlRects.PauseButton)], 40);
    assert.ok(pausedInk > 0.08, `PAUSED's pixels: ${pausedInk}`);
    assert.ok(middle < 0.01, `white under the question's panel: ${middle}`);
    assert.ok(pauseControl < 0.01, `the hidden pause control's icon: ${pauseControl}`);
  } finally {
    await context.close();
  }
});

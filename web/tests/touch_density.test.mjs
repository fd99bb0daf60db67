// Fingertips on dense phone screens: a tap that drifts within the touch slop
// (8 CSS pixels) stays a tap and turns the figure, and a short swipe still
// changes lane, whatever the device pixel ratio.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, openGame, phone, startBrowser, stopBrowser, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Low on the playing field, clear of every control; the right half turns forward.
const field = { x: 250, y: 420 };

// One finger through the DevTools protocol (CSS pixels): down, the given
// moves, up where the last move left it.
async function touch(page, from, moves) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  for (const p of moves) {
    await page.waitForTimeout(20);  // about a frame apart
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
  }
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

for (const density of [3, 2, 1]) {
  test(`at a pixel ratio of ${density} a drift of up to 7 CSS px is a tap and a 10 CSS px swipe changes lane`, { timeout: 60000 }, async () => {
    // The seed gives a first figure with four turns, so every tap shows; at a
    // fixed step of 1/240 s a frame the run stays far from its first row
    // however slowly the software renderer draws.
    const { context, page } = await openGame(browser, server.url, { ...phone, deviceScaleFactor: density }, ['--seed', '2', '--fps', '240']);
    try {
      await page.touchscreen.tap(180, 330);  // play
      let state = await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
      assert.equal(state.density, density);
      assert.ok(state.figureTurns > 1, `the first figure turns: ${JSON.stringify(state)}`);

      for (const drift of [{ x: 2, y: 0 }, { x: 0, y: -2 }, { x: 1, y: 1 }, { x: 3, y: 0 }, { x: -6, y: 2 }, { x: 0, y: 7 }]) {
        const before = await gameState(page);
        await touch(page, field, [{ x: field.x + drift.x / 2, y: field.y + drift.y / 2 }, { x: field.x + drift.x, y: field.y + drift.y }]);
        const turned = (before.figureIndex + 1) % before.figureTurns;
        state = await waitForGame(page, (s) => s.figureIndex === turned || s.roadPosition !== before.roadPosition || s.gameOver, 5000);
        assert.equal(state.roadPosition, before.roadPosition, `a drift of ${JSON.stringify(drift)} moved the jelly`);
        assert.equal(state.figureIndex, turned, `a drift of ${JSON.stringify(drift)} did not turn the figure`);
      }

      // 10 CSS px sideways over three moves: right, then back to the middle.
      for (const [dx, expected] of [[10, 1], [-10, 0]]) {
        const moves = [1, 2, 3].map((i) => ({ x: field.x + (dx * i) / 3, y: field.y }));
        await touch(page, field, moves);
        state = await waitForGame(page, (s) => s.roadPosition === expected || s.gameOver, 5000);
        assert.equal(state.roadPosition, expected, `after a swipe of ${dx} CSS px`);
      }
    } finally {
      await context.close();
    }
  });
}

// A phone turned sideways: the menu's middle band starts a run from its
// middle and from near its top and bottom edges, and the run's controls are
// there to press.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, startBrowser, stopBrowser, waitForGame } from './browser.mjs';

const landscapePhone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

for (const [where, y] of [['middle', 206], ['top', 40], ['bottom', 372]]) {
  test(`in landscape a tap at the ${where} of the middle band plays`, { timeout: 60000 }, async () => {
    const { context, page } = await openGame(browser, server.url, landscapePhone);
    try {
      await waitForGame(page, (s) => s.scene === 'MainMenu' && s.controls.includes('TapToPlay'));
      await page.touchscreen.tap(457, y);
      const state = await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null, 20000);
      assert.ok(state.controls.includes('PauseButton') && state.controls.includes('RestartButton'), state.controls.join(', '));
      // JR_PAGE_SHOT=FILE keeps a picture of the run for the README.
      if (process.env.JR_PAGE_SHOT && where === 'middle') {
        await waitForGame(page, (s) => s.frames > state.frames + 90);
        await page.screenshot({ path: process.env.JR_PAGE_SHOT });
      }
    } finally {
      await context.close();
    }
  });
}

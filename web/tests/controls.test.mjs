// A gamepad on the page, through the browser's Gamepad API: a synthetic pad in
// the standard layout stands in for a real one (navigator.getGamepads is
// replaced before the page's scripts run). The stick changes lane once per
// push, the d-pad turns the figure, Start pauses and resumes. And the
// visitor's reduced-motion setting, followed while the game runs.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, phone, recordConsole, startBrowser, stopBrowser, useArguments, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// A pad of 17 buttons and 4 axes that the test moves through window.testPad.
function installPad() {
  const pad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = {
    press(i, down) { pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp++; },
    stick(x, y) { pad.axes[0] = x; pad.axes[1] = y; pad.timestamp++; },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

const SOUTH = 0, START = 9, DPAD_UP = 12;

test('a gamepad plays from the menu, steers, turns and pauses the run on the page, to its end', { timeout: 150000 }, async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(installPad);
  const page = await context.newPage();
  const consoleLines = recordConsole(page);
  try {
    // A fixed step keeps the run far from its first row however slowly the page draws.
    await useArguments(page, ['--seed', '2', '--fps', '240']);
    await page.goto(server.url);
    await waitForGame(page, (s) => s.frames > 5);
    await page.evaluate((b) => window.testPad.press(b, true), SOUTH);  // plays, from the menu's focus
    let state = await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
    await page.evaluate((b) => window.testPad.press(b, false), SOUTH);
    assert.equal(state.roadPosition, 0);

    const hold = (ms) => page.waitForTimeout(ms);
    await page.evaluate(() => window.testPad.stick(0.9, 0.1));
    state = await waitForGame(page, (s) => s.roadPosition !== 0 || s.gameOver, 5000);
    await hold(200);  // still held: no second lane change
    state = await gameState(page);
    assert.equal(state.roadPosition, 1, 'one push of the stick, one lane');
    await page.evaluate(() => window.testPad.stick(0, 0));
    await hold(100);

    if (state.figureTurns > 1) {
      const turned = (state.figureIndex + 1) % state.figureTurns;
      await page.evaluate((b) => window.testPad.press(b, true), DPAD_UP);
      state = await waitForGame(page, (s) => s.figureIndex === turned || s.gameOver, 5000);
      assert.equal(state.figureIndex, turned);
      await page.evaluate((b) => window.testPad.press(b, false), DPAD_UP);
    }

    await page.evaluate((b) => window.testPad.press(b, true), START);
    state = await waitForGame(page, (s) => s.paused, 5000);
    await page.evaluate((b) => window.testPad.press(b, false), START);
    await hold(100);
    await page.evaluate((b) => window.testPad.press(b, true), START);
    state = await waitForGame(page, (s) => !s.paused, 5000);
    assert.equal(state.paused, false);
    await page.evaluate((b) => window.testPad.press(b, false), START);
    // Left alone, the run meets a wall and the game returns to the menu by
    // itself: about 1,800 frames at this step, which a loaded machine may
    // draw at 30 a second.
    state = await waitForGame(page, (s) => s.scene === 'MainMenu', 100000);
    assert.equal(consoleLines.filter((l) => l.startsWith('pageerror')).length, 0, consoleLines.join('\n'));
  } finally {
    await context.close();
  }
});

test('the page follows the visitor\'s reduced-motion setting live', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(server.url);
    let state = await waitForGame(page, (s) => s.frames > 5);
    assert.equal(state.reducedMotion, true);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    state = await waitForGame(page, (s) => s.reducedMotion === false, 5000);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    state = await waitForGame(page, (s) => s.reducedMotion === true, 5000);
  } finally {
    await context.close();
  }
});

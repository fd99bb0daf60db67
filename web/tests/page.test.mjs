// The page in a phone-sized headless chromium: it draws the menu, the canvas
// follows the page's size, and touches (and the mouse) play the game.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { gameState, launchOptions, openGame, phone, shareOfColour, startBrowser, stopBrowser, swipe, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Where the menu has nothing but fog, and where its title and button row are
// (fractions of the canvas, y down).
const emptyBands = [{ x0: 0, y0: 0, x1: 1, y1: 0.03 }, { x0: 0, y0: 0.3, x1: 0.1, y1: 0.6 }];
const controls = [{ x0: 0.15, y0: 0.05, x1: 0.85, y1: 0.12 }, { x0: 0.1, y0: 0.86, x1: 0.9, y1: 0.94 }];
// The middle of the screen plays; a swipe starts low on it, clear of the pause control.
const middle = { x: 180, y: 330 };

async function playFromMenu(page) {
  await page.touchscreen.tap(middle.x, middle.y);
  return waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
}

test('the page draws the menu in fog on a canvas of CSS size times its scale', { timeout: 60000 }, async () => {
  const { context, page, consoleLines } = await openGame(browser, server.url);
  try {
    const state = await gameState(page);
    assert.equal(state.scene, 'MainMenu');
    // The scale is the pixel ratio (2) unless slow frames made it give way.
    assert.ok(state.density >= 1 && state.density <= 2, `density ${state.density}`);
    assert.deepEqual(state.screen, [360 * state.density, 640 * state.density]);
    const png = await page.locator('#canvas').screenshot();
    const [top, side, title, buttons] = await shareOfColour(context, png, state.fogColor, [...emptyBands, ...controls]);
    assert.ok(top > 0.98 && side > 0.98, `fog around the menu: ${top}, ${side}`);
    assert.ok(title < 0.9 && buttons < 0.9, `the title and the buttons are drawn: ${title}, ${buttons}`);
    assert.deepEqual(consoleLines.filter((l) => /error|abort/i.test(l)), []);

    // Turning the phone: the backing store follows the new CSS size.
    await page.setViewportSize({ width: 640, height: 360 });
    await waitForGame(page, (s) => s.screen[0] === Math.round(640 * s.density) && s.screen[1] === Math.round(360 * s.density));
  } finally {
    await context.close();
  }
});

test('the page cannot be scrolled or zoomed', { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    const layout = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name=viewport]').content,
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
    }));
    assert.match(layout.viewport, /user-scalable=no/);
    assert.match(layout.viewport, /maximum-scale=1/);
    assert.equal(layout.touchAction, 'none');
    assert.equal(layout.scrollable, false);
  } finally {
    await context.close();
  }
});

test('a tap on the menu plays the level', { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    const state = await playFromMenu(page);
    assert.equal(state.level, 1);
    assert.equal(state.roadPosition, 0);
  } finally {
    await context.close();
  }
});

test('a swipe of real touch events moves the jelly one lane', { timeout: 60000 }, async () => {
  // Nobody turns the figure, so the first row ends the run: on the page's own
  // clock a slow software renderer on a loaded machine could reach it before
  // the third swipe. A fixed step of 1/240 s a frame keeps the run far from it.
  const { context, page } = await openGame(browser, server.url, phone, ['--seed', '3', '--fps', '240']);
  try {
    await playFromMenu(page);
    // roadPosition: -1 left, 0 middle, 1 right.
    for (const [dx, expected] of [[80, 1], [-80, 0], [-80, -1]]) {
      await swipe(page, { x: middle.x, y: 420 }, { x: middle.x + dx, y: 420 });
      const state = await waitForGame(page, (s) => s.roadPosition === expected || s.gameOver, 5000);
      assert.equal(state.roadPosition, expected, `after a swipe of ${dx} px`);
    }
  } finally {
    await context.close();
  }
});

test('the browser menu offers no quit control (a page cannot close itself), nor rate without a store link', { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    const state = await waitForGame(page, (s) => s.scene === 'MainMenu' && s.controls.includes('TapToPlay'));
    assert.ok(!state.controls.includes('QuitButton'), state.controls.join(', '));
    assert.ok(!state.controls.includes('RateButton'), state.controls.join(', '));
    await playFromMenu(page);
  } finally {
    await context.close();
  }
});

test('sound starts at the first touch, even where only the end of a touch may start it', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  try {
    // As iOS Safari: an AudioContext resumes only from inside a touchend handler.
    await context.addInitScript(() => {
      const resume = AudioContext.prototype.resume;
      AudioContext.prototype.resume = function () {
        return window.event && window.event.type === 'touchend' ? resume.call(this) : Promise.resolve();
      };
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForGame(page);
    // emscripten's OpenAL keeps its contexts in AL.contexts.
    const audioStates = () => page.evaluate(() => Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state));
    assert.deepEqual(await audioStates(), ['suspended']);
    await page.touchscreen.tap(40, 200);  // on the fog, clear of every control
    await page.waitForFunction(() => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'running'));
  } finally {
    await context.close();
  }
});

test('without a touch screen the mouse plays', { timeout: 60000 }, async () => {
  const desktop = { viewport: { width: 400, height: 700 }, deviceScaleFactor: 1 };
  const { context, page } = await openGame(browser, server.url, desktop);
  try {
    await page.mouse.click(200, 360);
    await waitForGame(page, (s) => s.scene === 'Game');
  } finally {
    await context.close();
  }
});

test('a browser without WebGL2 gets a message instead of a blank page', { timeout: 60000 }, async () => {
  const noGl = await chromium.launch({ ...launchOptions, args: [...launchOptions.args, '--disable-3d-apis'] });
  try {
    const page = await (await noGl.newContext(phone)).newPage();
    await page.goto(server.url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 20000 });
    assert.match(await message.textContent(), /WebGL2/);
    assert.equal(await page.locator('#loading').isVisible(), false, 'the loading screen gives way to the message');
  } finally {
    await noGl.close();
  }
});

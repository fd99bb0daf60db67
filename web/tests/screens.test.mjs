// The run's screens on a phone page, in the picture the page shows: the
// pause dims the run and holds PAUSED above the horizon with a resume
// control; the game-over screen shows the run's coins and distance; the
// endless mode shows the best distance, and its summary the best (NEW BEST
// on a first run) under the labelled coins. JR_PAGE_SHOTS=DIR keeps the
// pictures (pause.png, game-over.png, endless.png, endless-over.png) for the README.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeFile } from 'node:fs/promises';
import { gameState, openGame, phone, shareOfColour, startBrowser, stopBrowser, waitForGame } from './browser.mjs';

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// Each frame is 1/30 s of game time however slowly the page draws, so the
// game-over screen's 1.1 s last 33 frames: long enough to take its picture.
const steadyTime = ['--fps', '30', '--seed', '1'];
const middle = { x: 180, y: 330 };
// The horizon of a portrait phone lies below 35 % of the screen's height
// (the road's far end about 40 %); just above it the sky is the fog's own
// colour, under PAUSED.
const aboveHorizon = { x0: 0, y0: 0.31, x1: 1, y1: 0.35 };

const centreOf = ([left, top, width, height]) => ({ x: left + width / 2, y: top + height / 2 });
// A label's rectangle as a fraction of the screen (the picture's size).
const regionOf = ([left, top, width, height]) => ({ x0: left / 360, y0: top / 640, x1: (left + width) / 360, y1: (top + height) / 640 });
const white = [255, 255, 255];

async function picture(page, name) {
  const png = await page.locator('#canvas').screenshot();
  if (process.env.JR_PAGE_SHOTS) await writeFile(join(process.env.JR_PAGE_SHOTS, name), png);
  return png;
}

// Plays from the menu (by `control`, or the middle band) and rides until the
// distance label has counted a few units.
async function ride(page, control) {
  const menu = await waitForGame(page, (s) => s.scene === 'MainMenu' && s.controls.includes('TapToPlay'));
  const at = control ? centreOf(menu.controlRects[control]) : middle;
  await page.touchscreen.tap(at.x, at.y);
  return waitForGame(page, (s) => s.scene === 'Game' && /DISTANCE : ([3-9]|\d\d)/.test(s.labels.DistanceText ?? ''), 30000);
}

test('the pause dims the run and shows PAUSED above the horizon and a resume control', { timeout: 90000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, steadyTime);
  try {
    const riding = await ride(page);
    const fog = riding.fogColor;
    const before = await page.locator('#canvas').screenshot();
    await page.touchscreen.tap(centreOf(riding.controlRects.PauseButton).x, centreOf(riding.controlRects.PauseButton).y);
    const paused = await waitForGame(page, (s) => s.paused && s.labels.PausedText === 'PAUSED');
    assert.ok(paused.controls.includes('ResumeButton'), paused.controls.join(', '));
    const png = await picture(page, 'pause.png');

    // The dim layer darkens the fog at the horizon to 55 %.
    const dimmed = fog.map((c) => Math.round(c * 0.55));
    const [undimmed] = await shareOfColour(context, before, fog, [aboveHorizon], 3);
    const [darkened] = await shareOfColour(context, png, dimmed, [aboveHorizon], 4);
    assert.ok(undimmed > 0.8 && darkened > 0.8, `fog at the horizon ${undimmed}, dimmed ${darkened} (${dimmed})`);

    // PAUSED is drawn in white, wholly above the horizon, clear of the road ahead.
    const label = regionOf(paused.labelRects.PausedText);
    assert.ok(label.y1 < aboveHorizon.y1, `PAUSED reaches down to ${label.y1}`);
    const [ink] = await shareOfColour(context, png, white, [label], 40);
    assert.ok(ink > 0.05, `PAUSED's pixels: ${ink}`);
    const [resume] = await shareOfColour(context, png, white, [regionOf(paused.controlRects.ResumeButton)], 40);
    assert.ok(resume > 0.05, `the resume control's arrow: ${resume}`);
  } finally {
    await context.close();
  }
});

// The panel shows for the last 0.7 s before the menu (after the jelly's
// burst): at 1/60 s a frame, 42 frames to take its picture in.
const steadierTime = ['--fps', '60', '--seed', '1'];

test('the game-over screen shows the run\'s coins and distance, and no run controls', { timeout: 120000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, steadierTime);
  try {
    await ride(page);
    // Nobody steers: the first row is a crash.
    const over = await waitForGame(page, (s) => s.gameOver && s.labels.GameOverDistance !== undefined, 60000);
    const png = await picture(page, 'game-over.png');
    const after = await gameState(page);
    assert.equal(after.scene, 'Game', 'the picture was taken before the return to the menu');
    assert.equal(over.labels.GameOverText, 'GAME OVER');
    assert.match(over.labels.GameOverCoins, /^COINS \d+$/);
    assert.match(over.labels.GameOverDistance, /^DISTANCE [1-9]\d*$/);
    assert.ok(!over.controls.includes('PauseButton') && !over.controls.includes('RestartButton'), over.controls.join(', '));
    const names = ['GameOverText', 'GameOverCoins', 'GameOverDistance'];
    const shares = await shareOfColour(context, png, white, names.map((name) => regionOf(over.labelRects[name])), 40);
    names.forEach((name, i) => assert.ok(shares[i] > 0.04, `${name}'s pixels: ${shares[i]}`));
  } finally {
    await context.close();
  }
});

test('the endless mode shows the best distance beside the distance', { timeout: 90000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, steadyTime);
  try {
    await page.evaluate(() => localStorage.setItem('jellyrun.prefs', JSON.stringify({ int: { bestDistance: 420 } })));
    await page.reload();
    const riding = await ride(page, 'EndlessButton');
    assert.equal(riding.labels.BestText, 'BEST 420');
    assert.match(riding.labels.CoinText, /^COINS \d+$/, 'coins without a target');
    const png = await picture(page, 'endless.png');
    const [best, distance] = await shareOfColour(context, png, white,
      [regionOf(riding.labelRects.BestText), regionOf(riding.labelRects.DistanceText)], 40);
    assert.ok(best > 0.05 && distance > 0.05, `BEST ${best}, DISTANCE ${distance}`);
  } finally {
    await context.close();
  }
});

test('the endless summary shows the labelled coins, the distance and a first run\'s NEW BEST', { timeout: 120000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, steadierTime);
  try {
    await ride(page, 'EndlessButton');
    // Unsteered, the jelly meets the first row; a first endless run is a best.
    const over = await waitForGame(page, (s) => s.gameOver && s.labels.GameOverBest !== undefined, 60000);
    const png = await picture(page, 'endless-over.png');
    assert.equal((await gameState(page)).scene, 'Game', 'the picture was taken before the return to the menu');
    assert.match(over.labels.GameOverCoins, /^COINS \d+$/);
    const [, distance] = over.labels.GameOverDistance.match(/^DISTANCE ([1-9]\d*)$/);
    assert.equal(over.labels.GameOverBest, `NEW BEST ${distance}`);
    const names = ['GameOverCoins', 'GameOverDistance', 'GameOverBest'];
    const shares = await shareOfColour(context, png, white, names.map((name) => regionOf(over.labelRects[name])), 40);
    names.forEach((name, i) => assert.ok(shares[i] > 0.04, `${name}'s pixels: ${shares[i]}`));
  } finally {
    await context.close();
  }
});

test('an endless best made in a run outlives a reload of the page', { timeout: 120000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, steadyTime);
  try {
    await ride(page, 'EndlessButton');
    // Unsteered, the jelly meets the first row and the run ends.
    const over = await waitForGame(page, (s) => s.gameOver, 60000);
    const best = over.store.bestDistance;
    assert.ok(best > 0, `the best of the run: ${best}`);
    await page.reload();
    const menu = await waitForGame(page, (s) => s.scene === 'MainMenu' && s.labels.EndlessBest !== undefined);
    assert.equal(menu.store.bestDistance, best);
    assert.equal(menu.labels.EndlessBest, `BEST ${best}`);
  } finally {
    await context.close();
  }
});

// Makes the page look hidden to its own scripts, as a phone does when another
// app comes to the front (the browser then draws no more frames).
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// Another tab of the same site, at the game's menu: the next visit.
async function visitAgain(context) {
  const page = await context.newPage();
  await page.goto(server.url);
  return page;
}

// The run is held by its pause control, so that its distance stands still
// and it cannot crash (a crash saves the best by itself); then the page goes
// away in one of the ways a visitor makes it go, and the next visit's menu
// shows the distance as the best.
for (const [how, leave] of [
  // A phone may end a hidden page without another word: hidden is the last
  // the game hears.
  ['hidden', async (page) => { await hidePage(page); return visitAgain(page.context()); }],
  ['closed', async (page) => { await page.close({ runBeforeUnload: true }); return visitAgain(page.context()); }],
  ['reloaded', async (page) => { await page.reload(); return page; }],
]) {
  test(`an endless run's best is kept when the page is ${how} mid-run`, { timeout: 120000 }, async () => {
    const { context, page } = await openGame(browser, server.url, phone, steadyTime);
    try {
      const riding = await ride(page, 'EndlessButton');
      const pause = centreOf(riding.controlRects.PauseButton);
      await page.touchscreen.tap(pause.x, pause.y);
      const held = await waitForGame(page, (s) => s.paused);
      assert.equal(held.gameOver, false);
      const distance = Number(/DISTANCE : (\d+)/.exec(held.labels.DistanceText)[1]);
      assert.ok(distance > 0);
      assert.equal(held.store.bestDistance, 0, 'nothing saved the best before the page went');

      const next = await leave(page);
      const menu = await waitForGame(next, (s) => s.scene === 'MainMenu' && s.labels.EndlessBest !== undefined);
      assert.equal(menu.store.bestDistance, distance);
      assert.equal(menu.labels.EndlessBest, `BEST ${distance}`);
    } finally {
      await context.close();
    }
  });
}

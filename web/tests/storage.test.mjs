// The saved keys and the analytics lines in the browser's localStorage: they
// outlive a run and a reload, a broken stored value is set aside once, the
// analytics list stays bounded, and a store that refuses writes does not stop
// the game.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, openGame, phone, recordConsole, startBrowser, stopBrowser, useArguments, waitForGame } from './browser.mjs';

const prefsKey = 'jellyrun.prefs';
const analyticsKey = 'jellyrun.analytics';
const analyticsKept = 200;
// The music switch, the first of the menu's bottom row (CSS pixels at 360×640).
const musicButton = { x: 70, y: 576 };
const middle = { x: 180, y: 330 };

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

const storageItems = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));

async function reloadGame(page) {
  await page.reload();
  return waitForGame(page, (s) => s.frames > 5);
}

test('saved keys survive a crashed run and a reload', { timeout: 120000 }, async () => {
  const { context, page } = await openGame(browser, server.url, phone, ['--seed', '5']);
  try {
    // Keys from an earlier visit, as the desktop's prefs.json would hold them.
    await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({
      int: { level: 2, lastLevel: 1 }, float: { lastSpeed: 5 }, string: { COIN_COUNT: '37' },
    })), prefsKey);
    let state = await reloadGame(page);
    assert.equal(state.store.level, 2);
    assert.equal(state.store.COIN_COUNT, '37');

    // One tap switches the music off once (a tap seen twice would switch it back on).
    await page.touchscreen.tap(musicButton.x, musicButton.y);
    state = await waitForGame(page, (s) => s.store.AudioStatus === 0, 5000);

    // Play without steering until the jelly crashes.
    await page.touchscreen.tap(middle.x, middle.y);
    await waitForGame(page, (s) => s.scene === 'Game' && s.level === 2);
    const crashed = await waitForGame(page, (s) => s.gameOver, 90000);
    const saved = await storageItems(page);
    assert.deepEqual(JSON.parse(saved[prefsKey]).int.Score, crashed.store.Score);

    const reloaded = await reloadGame(page);
    assert.equal(reloaded.scene, 'MainMenu');
    assert.deepEqual(reloaded.store, crashed.store);
    assert.equal(reloaded.store.AudioStatus, 0);
    assert.equal(reloaded.store.level, 2);
    assert.equal(reloaded.store.COIN_COUNT, '37');
    assert.equal((await storageItems(page))[prefsKey], saved[prefsKey]);
  } finally {
    await context.close();
  }
});

test('a broken saved value is moved aside and the game starts from defaults, saying so once', { timeout: 60000 }, async () => {
  const { context, page, consoleLines } = await openGame(browser, server.url);
  try {
    const defaults = (await gameState(page)).store;
    const broken = '{"int": {"level": 4,';
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [prefsKey, broken]);
    consoleLines.length = 0;
    const state = await reloadGame(page);
    assert.deepEqual(state.store, defaults);

    const items = await storageItems(page);
    const aside = Object.keys(items).filter((k) => k.startsWith(`${prefsKey}.corrupt-`));
    assert.equal(aside.length, 1);
    assert.equal(items[aside[0]], broken);
    assert.equal(items[prefsKey], undefined);
    assert.equal(consoleLines.filter((l) => l.includes('not a valid store')).length, 1);

    // The next visit finds nothing broken: no second warning, and new keys are saved.
    await page.touchscreen.tap(musicButton.x, musicButton.y);
    await waitForGame(page, (s) => s.store.AudioStatus === 0, 5000);
    consoleLines.length = 0;
    const again = await reloadGame(page);
    assert.equal(again.store.AudioStatus, 0);
    assert.deepEqual(consoleLines.filter((l) => l.includes('not a valid store')), []);
  } finally {
    await context.close();
  }
});

// A NUL in the stored text is refused as the desktop refuses it in its file:
// the text is neither cut there (and read as the store before it) nor kept
// aside cut.
test('a stored text with a NUL in it is refused and set aside whole', { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    const defaults = (await gameState(page)).store;
    for (const stored of [
      '{"int":{"level":6}}\u0000',
      '{"int":{"level":6}}\u0000{"int":{"level":9}}',
      '{"string":{"COIN_COUNT":"12\u00003"}}',
    ]) {
      await page.evaluate(([key, text]) => {
        localStorage.clear();
        localStorage.setItem(key, text);
      }, [prefsKey, stored]);
      const state = await reloadGame(page);
      assert.deepEqual(state.store, defaults, JSON.stringify(stored));
      const items = await storageItems(page);
      const aside = Object.keys(items).filter((k) => k.startsWith(`${prefsKey}.corrupt-`));
      assert.equal(aside.length, 1, JSON.stringify(stored));
      assert.equal(items[aside[0]], stored);
    }
  } finally {
    await context.close();
  }
});

// A link to the page cannot drive the visitor's game: a command line in its
// address is ignored with a warning, the page plays on from the menu, and
// the saves hold what they held.
test("a link's command line changes nothing the saves hold", { timeout: 90000 }, async () => {
  const saved = JSON.stringify({ int: { level: 3, lastLevel: 2, bestDistance: 12 }, string: { COIN_COUNT: '41' } });
  for (const query of ['?arg=--autoplay', '?arg=--autoplay&arg=endless', '?arg=--frames&arg=1', '?arg=--scene&arg=Game']) {
    const context = await browser.newContext(phone);
    try {
      await context.addInitScript(([key, text]) => {
        if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, text);
        sessionStorage.setItem('seeded', '1');
      }, [prefsKey, saved]);
      const page = await context.newPage();
      const consoleLines = recordConsole(page);
      await page.goto(server.url + query);
      // Long enough for the autopilot to have tapped play many times over.
      const state = await waitForGame(page, (s) => s.frames > 240, 30000);
      assert.equal(state.scene, 'MainMenu', query);
      assert.equal((await storageItems(page))[prefsKey], saved, query);
      assert.equal(consoleLines.filter((l) => l.includes('ignores the command line')).length, 1, query);
    } finally {
      await context.close();
    }
  }
});

test('analytics lines go to the console and to a bounded list', { timeout: 60000 }, async () => {
  const { context, page, consoleLines } = await openGame(browser, server.url);
  try {
    const old = Array.from({ length: analyticsKept - 1 }, (_, i) => `old ${i}`);
    await page.evaluate(([key, lines]) => localStorage.setItem(key, JSON.stringify(lines)), [analyticsKey, old]);
    await page.touchscreen.tap(middle.x, middle.y);
    await waitForGame(page, (s) => s.scene === 'Game');
    const started = { service: 'publisher', event: 'level_started', level: 1, score: 0 };
    await page.waitForFunction((key) => (localStorage.getItem(key) || '').includes('level_started'), analyticsKey);

    const lines = JSON.parse((await storageItems(page))[analyticsKey]);
    assert.equal(lines.length, analyticsKept);
    assert.equal(lines[0], 'old 1');  // the oldest line made room
    assert.deepEqual(JSON.parse(lines.at(-1)), started);
    assert.deepEqual(JSON.parse(lines.at(-2)).status, 'start');
    assert.ok(consoleLines.includes(lines.at(-1)), 'the same line on the console');

    // A list that is not one (written by something else) starts again.
    await page.evaluate((key) => localStorage.setItem(key, '{"not": "a list"}'), analyticsKey);
    await reloadGame(page);
    await page.touchscreen.tap(middle.x, middle.y);
    await page.waitForFunction((key) => localStorage.getItem(key).includes('level_started'), analyticsKey);
    assert.equal(JSON.parse((await storageItems(page))[analyticsKey]).length, 2);
  } finally {
    await context.close();
  }
});

test('a store that refuses writes keeps the keys for the visit and warns once', { timeout: 60000 }, async () => {
  const context = await browser.newContext(phone);
  try {
    // As in a private mode with no quota: every write throws.
    await context.addInitScript(() => {
      Storage.prototype.setItem = () => { throw new DOMException('quota', 'QuotaExceededError'); };
    });
    const page = await context.newPage();
    const consoleLines = recordConsole(page);
    await page.goto(server.url);
    await waitForGame(page);
    await page.touchscreen.tap(musicButton.x, musicButton.y);
    await waitForGame(page, (s) => s.store.AudioStatus === 0, 5000);
    await page.touchscreen.tap(middle.x, middle.y);
    const state = await waitForGame(page, (s) => s.scene === 'Game' && s.frames > 60);
    assert.equal(state.store.AudioStatus, 0);
    assert.equal(consoleLines.filter((l) => l.includes('keeping the saved keys in memory')).length, 1);
    assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await context.close();
  }
});

// Fills what is left of the origin's quota with filler items, to within a
// few bytes; returns how many were made.
const fillQuota = (page) => page.evaluate(() => {
  let made = 0;
  for (let size = 1 << 20; size >= 8;) {
    try {
      localStorage.setItem(`filler.${made}`, 'x'.repeat(size));
      ++made;
    } catch {
      size >>= 1;
    }
  }
  return made;
});

const autoplay = ['--autoplay', '--seed', '5'];

test('two tabs agree: the menu of one shows the level the other reached, and its toggle keeps it', { timeout: 180000 }, async () => {
  const context = await browser.newContext(phone);
  try {
    const menuTab = await context.newPage();
    await menuTab.goto(server.url);
    await waitForGame(menuTab, (s) => s.frames > 5 && s.menuLevelText === '1');
    const playTab = await context.newPage();
    await useArguments(playTab, autoplay);
    await playTab.goto(server.url);
    const played = await waitForGame(playTab, (s) => s.store.level >= 2, 150000);

    const shown = await waitForGame(menuTab, (s) => s.menuLevelText === String(played.store.level), 5000);
    assert.equal(shown.store.level, played.store.level);
    await menuTab.touchscreen.tap(musicButton.x, musicButton.y);
    await waitForGame(menuTab, (s) => s.store.AudioStatus === 0, 5000);
    const saved = JSON.parse((await storageItems(menuTab))[prefsKey]);
    assert.ok(saved.int.level >= played.store.level, `the toggle saved level ${saved.int.level}`);
    assert.ok(Number(saved.string.COIN_COUNT) >= Number(played.store.COIN_COUNT), 'the toggle kept the coins');
  } finally {
    await context.close();
  }
});

test('with the quota full, analytics give way and a completed level is kept', { timeout: 180000 }, async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    // A list of ordinary lines, well within its bounds, and no room left beside it.
    const lines = Array.from({ length: 150 }, (_, i) => JSON.stringify({ service: 'publisher', event: 'level_started', level: i, score: 0 }));
    await page.evaluate(([key, list]) => localStorage.setItem(key, JSON.stringify(list)), [analyticsKey, lines]);
    assert.ok(await fillQuota(page) > 0);
    await useArguments(page, autoplay);
    await page.goto(server.url);
    const played = await waitForGame(page, (s) => s.store.level >= 2, 150000);

    const reloaded = await reloadGame(page);
    assert.equal(reloaded.store.level, played.store.level, 'the completed level survived the reload');
    const items = await storageItems(page);
    assert.ok(!(analyticsKey in items) || items[analyticsKey].length < JSON.stringify(lines).length,
      'the analytics list gave up its room');
    assert.ok(Object.keys(items).some((k) => k.startsWith('filler.')), 'nothing else was touched');
  } finally {
    await context.close();
  }
});

test('a value too large to read that cannot be copied aside is left untouched', { timeout: 60000 }, async () => {
  const { context, page, consoleLines } = await openGame(browser, server.url);
  try {
    const huge = JSON.stringify({ int: { level: 7 }, string: { pad: 'y'.repeat(1100 * 1024) } });
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [prefsKey, huge]);
    assert.ok(await fillQuota(page) > 0);
    consoleLines.length = 0;
    const state = await reloadGame(page);
    assert.equal(state.store.level, 1, 'the game plays from defaults');
    await page.touchscreen.tap(musicButton.x, musicButton.y);
    await waitForGame(page, (s) => s.store.AudioStatus === 0, 5000);

    const items = await storageItems(page);
    assert.equal(items[prefsKey], huge, 'the stored value is whole');
    assert.deepEqual(Object.keys(items).filter((k) => k.includes('.corrupt-')), []);
    assert.equal(consoleLines.filter((l) => l.includes('left untouched')).length, 1);
  } finally {
    await context.close();
  }
});

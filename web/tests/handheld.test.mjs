// The page as a phone meets it: it buzzes at a crash while the sound effects
// are on, keeps the screen awake during a run, pauses the run when another app
// comes to the front, asks for the whole screen at the
// first tap without ever losing the tap, brings the sound back after the
// background, and lets no browser gesture loose on the canvas.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, phone, startBrowser, stopBrowser, swipe, useArguments, waitForGame } from './browser.mjs';

const middle = { x: 180, y: 330 };

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// A phone context whose page runs `setup(arg)` before the game's scripts.
async function openPhone(setup, arg, args = []) {
  const context = await browser.newContext(phone);
  if (setup) await context.addInitScript(setup, arg);
  if (args.length > 0) await useArguments(context, args);
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForGame(page, (s) => s.frames > 5);
  return { context, page };
}

async function tapToPlay(page) {
  await page.touchscreen.tap(middle.x, middle.y);
  return waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
}

// Makes the page look hidden or visible to its own scripts, as a phone does
// when another app comes to the front.
async function setVisibility(page, state) {
  await page.evaluate((state) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

test('a crash buzzes while the sound effects are on, and not while they are off', { timeout: 90000 }, async () => {
  for (const soundOn of [true, false]) {
    const { context, page } = await openPhone((soundOn) => {
      if (!soundOn) localStorage.setItem('jellyrun.prefs', JSON.stringify({ int: { SoundStatus: 0 } }));
      // navigator.vibrate, recording its calls.
      window.buzzes = [];
      navigator.vibrate = (pattern) => window.buzzes.push(pattern) > 0;
    }, soundOn, ['--seed', '3']);
    try {
      await page.evaluate(() => { window.buzzes = []; });
      await tapToPlay(page);
      // Left alone, the jelly meets a wall it does not fit.
      await waitForGame(page, (s) => s.gameOver, 40000);
      const buzzes = await page.evaluate(() => window.buzzes);
      if (soundOn) {
        assert.equal(buzzes.length, 1, JSON.stringify(buzzes));
        assert.ok(buzzes[0] > 0 && buzzes[0] <= 200, `a short buzz: ${buzzes[0]}`);
      } else {
        assert.deepEqual(buzzes, []);
      }
    } finally {
      await context.close();
    }
  }
});

test('a lane change and a turn tick lightly while the sound effects are on, and not while they are off', { timeout: 90000 }, async () => {
  for (const soundOn of [true, false]) {
    const { context, page } = await openPhone((soundOn) => {
      if (!soundOn) localStorage.setItem('jellyrun.prefs', JSON.stringify({ int: { SoundStatus: 0 } }));
      window.buzzes = [];
      navigator.vibrate = (pattern) => window.buzzes.push(pattern) > 0;
    }, soundOn, ['--seed', '3', '--fps', '240']);
    try {
      await tapToPlay(page);
      await swipe(page, { x: 180, y: 420 }, { x: 260, y: 420 });
      await waitForGame(page, (s) => s.roadPosition === 1, 5000);
      const before = await gameState(page);
      await page.touchscreen.tap(300, 420);  // the right half: a turn
      await waitForGame(page, (s) => s.figureIndex !== before.figureIndex || before.figureTurns === 1, 5000);
      await page.waitForTimeout(100);
      const buzzes = await page.evaluate(() => window.buzzes);
      assert.deepEqual(buzzes, soundOn ? [10, 10] : []);
    } finally {
      await context.close();
    }
  }
});

test('the screen stays awake during a run, not in the menu or while paused', { timeout: 60000 }, async () => {
  const { context, page } = await openPhone(() => {
    // A wake lock that records what the page does with it.
    window.wakeLog = [];
    const request = async (type) => {
      const lock = new EventTarget();
      lock.released = false;
      lock.release = async () => {
        if (lock.released) return;
        lock.released = true;
        window.wakeLog.push('release');
        lock.dispatchEvent(new Event('release'));
      };
      window.wakeLog.push(`request ${type}`);
      window.heldLock = lock;
      return lock;
    };
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request } });
  });
  const log = () => page.evaluate(() => window.wakeLog);
  const until = (entries) => page.waitForFunction((n) => window.wakeLog.length >= n, entries, { timeout: 5000 });
  try {
    await page.waitForTimeout(300);
    assert.deepEqual(await log(), [], 'the menu lets the screen sleep');
    await tapToPlay(page);
    await until(1);
    assert.deepEqual(await log(), ['request screen']);

    await page.keyboard.press('p');
    await waitForGame(page, (s) => s.paused);
    await until(2);
    assert.deepEqual(await log(), ['request screen', 'release']);
    await page.keyboard.press('p');
    await waitForGame(page, (s) => !s.paused);
    await until(3);

    // The system lets go of the lock (the page was out of view); once the
    // page is visible again, the lock is taken again.
    await page.evaluate(() => window.heldLock.release());
    await setVisibility(page, 'visible');
    await until(5);
    assert.deepEqual((await log()).slice(3), ['release', 'request screen']);
    assert.equal((await gameState(page)).scene, 'Game');
  } finally {
    await context.close();
  }
});

test('a run the page leaves for the background is paused, and stays paused when the page returns', { timeout: 60000 }, async () => {
  const { context, page } = await openPhone();
  try {
    await tapToPlay(page);
    await setVisibility(page, 'hidden');
    await waitForGame(page, (s) => s.paused);
    await setVisibility(page, 'visible');
    await page.waitForTimeout(300);
    const state = await gameState(page);
    assert.equal(state.paused, true, 'the player resumes it, not the page');
    assert.equal(state.labels.PausedText, 'PAUSED');
  } finally {
    await context.close();
  }
});

test('the first tap asks for the whole screen in portrait, and plays whatever the browser says', { timeout: 90000 }, async () => {
  const answers = ['grants', 'refuses', 'throws'];
  for (const answer of answers) {
    const { context, page } = await openPhone((answer) => {
      window.asked = [];
      Element.prototype.requestFullscreen = function () {
        window.asked.push('fullscreen');
        if (answer === 'throws') throw new TypeError('not here');
        return answer === 'grants' ? Promise.resolve() : Promise.reject(new TypeError('refused'));
      };
      if (screen.orientation) {
        screen.orientation.lock = (orientation) => {
          window.asked.push(`lock ${orientation}`);
          return Promise.reject(new DOMException('no', 'NotSupportedError'));
        };
      }
    }, answer);
    try {
      const state = await tapToPlay(page);
      assert.equal(state.scene, 'Game', answer);
      const asked = await page.evaluate(() => window.asked);
      assert.deepEqual(asked, answer === 'grants' ? ['fullscreen', 'lock portrait'] : ['fullscreen'], answer);
      // Only the first tap asks.
      await page.touchscreen.tap(40, 600);
      await page.waitForTimeout(200);
      assert.equal((await page.evaluate(() => window.asked)).length, asked.length, answer);
    } finally {
      await context.close();
    }
  }
});

test('the sound comes back when the page returns from the background', { timeout: 60000 }, async () => {
  const { context, page } = await openPhone();
  const audioStates = () => page.evaluate(() => Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state));
  try {
    await page.touchscreen.tap(40, 200);  // on the fog, clear of every control
    await page.waitForFunction(() => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'running'));
    await setVisibility(page, 'hidden');
    await page.waitForFunction(() => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'suspended'));
    await setVisibility(page, 'visible');
    await page.waitForFunction(() => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'running'),
      null, { timeout: 5000 });
    assert.deepEqual(await audioStates(), ['running']);
  } finally {
    await context.close();
  }
});

test('no browser gesture reaches past the canvas: no menu, no selection, no zoom, no pull to refresh', { timeout: 60000 }, async () => {
  const { context, page } = await openPhone();
  try {
    const canvas = page.locator('#canvas');
    const style = await page.evaluate(() => {
      const of = (element) => getComputedStyle(element);
      const canvas = document.getElementById('canvas');
      return {
        canvasTouch: of(canvas).touchAction,
        bodyTouch: of(document.body).touchAction,
        select: [of(canvas).userSelect, of(document.body).userSelect],
        overscroll: [of(document.documentElement).overscrollBehaviorY, of(document.body).overscrollBehaviorY],
      };
    });
    assert.equal(style.canvasTouch, 'none');
    assert.equal(style.bodyTouch, 'none');
    assert.deepEqual(style.select, ['none', 'none']);
    assert.deepEqual(style.overscroll, ['none', 'none']);

    // A long press: the menu it would open is refused, and nothing is selected.
    const refused = await page.evaluate(() => {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('canvas').dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(refused, true);
    const box = await canvas.boundingBox();
    await page.mouse.move(box.x + 20, box.y + 100);
    await page.mouse.down();
    await page.mouse.move(box.x + 300, box.y + 500, { steps: 5 });
    await page.mouse.up();
    assert.equal(await page.evaluate(() => String(getSelection())), '');

    // A double tap does not zoom; a pull down from the top does not reload.
    await page.evaluate(() => { window.stillHere = true; });
    await page.touchscreen.tap(40, 200);
    await page.touchscreen.tap(40, 200);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 180, y: 5 }] });
    for (let y = 60; y <= 500; y += 110)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 180, y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(300);
    const after = await page.evaluate(() => ({ scale: visualViewport.scale, stillHere: window.stillHere === true, scrollY }));
    assert.deepEqual(after, { scale: 1, stillHere: true, scrollY: 0 });
  } finally {
    await context.close();
  }
});

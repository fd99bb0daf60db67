// A phone of density 3 (360×640 CSS pixels, 1080×1920 device pixels): the
// canvas holds at most the device's pixels and at least one per CSS pixel,
// whatever scale the frame times choose (below that only the 3D scene is
// drawn smaller), and the menu, a tap, swipes and a reload work as at any
// density.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { phone, shareOfColour, startBrowser, stopBrowser, swipe, useArguments, waitForGame } from './browser.mjs';

const dense = { ...phone, deviceScaleFactor: 3 };
const middle = { x: 180, y: 330 };

let server, browser;
before(async () => ({ server, browser } = await startBrowser()));
after(() => stopBrowser({ server, browser }));

// The canvas's buffer as a whole number of pixels per CSS pixel or a rung
// between, never above the device's or below one per CSS pixel.
// A tap in the middle starts a run, and a swipe to the right moves the jelly
// one lane over: both land only if touches are read at the right scale.
async function tapToPlayAndSwipeRight(page) {
  await page.touchscreen.tap(middle.x, middle.y);
  await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
  await swipe(page, { x: middle.x, y: 420 }, { x: middle.x + 80, y: 420 });
  const state = await waitForGame(page, (s) => s.roadPosition === 1 || s.gameOver, 8000);
  assert.equal(state.roadPosition, 1);
}

function assertScale(state) {
  const [w, h] = state.screen;
  const scale = w / 360;
  assert.ok(scale >= 1 && scale <= 3, `buffer ${w}×${h}`);
  assert.ok(Math.abs(h / 640 - scale) < 0.01, `the buffer keeps the page's shape: ${w}×${h}`);
}

test('at density 3 the menu is drawn, a tap plays, swipes steer, and a reload starts again', { timeout: 120000 }, async () => {
  const context = await browser.newContext(dense);
  try {
    const page = await context.newPage();
    // A fixed step of 1/240 s a frame: however slowly the renderer draws, the
    // run stays far from its first row (which nobody steers through) while the
    // swipes are judged.
    await useArguments(page, ['--seed', '3', '--fps', '240']);
    await page.goto(server.url);
    let state = await waitForGame(page, (s) => s.frames > 5);
    assertScale(state);
    assert.equal(state.scene, 'MainMenu');
    const png = await page.locator('#canvas').screenshot();
    const [top] = await shareOfColour(context, png, state.fogColor, [{ x0: 0, y0: 0, x1: 1, y1: 0.03 }]);
    assert.ok(top > 0.95, `fog at the top of the menu: ${top}`);

    await page.touchscreen.tap(middle.x, middle.y);
    state = await waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
    for (const [dx, expected] of [[80, 1], [-80, 0]]) {
      await swipe(page, { x: middle.x, y: 420 }, { x: middle.x + dx, y: 420 });
      state = await waitForGame(page, (s) => s.roadPosition === expected || s.gameOver, 5000);
      assert.equal(state.roadPosition, expected, `after a swipe of ${dx} CSS px`);
    }
    assertScale(state);

    await page.reload();
    state = await waitForGame(page, (s) => s.frames > 5);
    assert.equal(state.scene, 'MainMenu');
    await page.touchscreen.tap(middle.x, middle.y);
    await waitForGame(page, (s) => s.scene === 'Game');
  } finally {
    await context.close();
  }
});

test('the buffer scale gives way under slow frames and the touches still land where they were made', { timeout: 120000 }, async () => {
  const context = await browser.newContext(dense);
  try {
    const page = await context.newPage();
    // Every frame made slow (45 ms of work), as on a phone short of power.
    await context.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => raf((time) => {
        const until = performance.now() + 45;
        while (performance.now() < until) {}
        callback(time);
      });
    });
    await useArguments(page, ['--seed', '3']);
    await page.goto(server.url);
    let state = await waitForGame(page, (s) => s.frames > 5);
    const before = state.screen[0];
    state = await waitForGame(page, (s) => s.screen[0] < before, 15000);
    assertScale(state);
    // Touches in CSS pixels still land on the lanes: the swipes steer.
    await tapToPlayAndSwipeRight(page);
  } finally {
    await context.close();
  }
});

test('below one pixel per CSS pixel only the scene is drawn smaller: the canvas and the touches keep one', { timeout: 120000 }, async () => {
  const context = await browser.newContext(dense);
  try {
    const page = await context.newPage();
    // The sizes of the textures the renderer makes: the scene's target among them.
    await context.addInitScript(() => {
      window.textureSizes = [];
      const storage = WebGL2RenderingContext.prototype.texStorage2D;
      WebGL2RenderingContext.prototype.texStorage2D = function (target, levels, format, width, height) {
        window.textureSizes.push(`${width}×${height}`);
        return storage.apply(this, arguments);
      };
    });
    // The scale held at the floor, as the frame times choose it on a slow phone.
    await useArguments(page, ['--seed', '3']);
    await page.goto(server.url + '?scale=0.75');
    let state = await waitForGame(page, (s) => s.frames > 5);
    assert.deepEqual(state.screen, [360, 640], 'the canvas at one pixel per CSS pixel');
    assert.equal(state.density, 1);
    assert.equal(state.sceneScale, 0.75);
    assert.ok((await page.evaluate(() => window.textureSizes)).includes('270×480'), 'the scene drawn at 270×480');
    const png = await page.locator('#canvas').screenshot();
    const [top] = await shareOfColour(context, png, state.fogColor, [{ x0: 0, y0: 0, x1: 1, y1: 0.03 }]);
    assert.ok(top > 0.95, `fog at the top of the menu: ${top}`);
    // Touches in CSS pixels land where they were made: a tap plays, a swipe steers.
    await tapToPlayAndSwipeRight(page);
  } finally {
    await context.close();
  }
});

// A look decision: the canvas is multisampled only where a pixel is large
// enough for its stair steps to show. Every request for the context (the
// page's own, made early, and the game's) asks the same, and the context
// made has it.
test('the canvas is multisampled below two device pixels per CSS pixel and not from two up', { timeout: 120000 }, async () => {
  for (const [density, multisampled] of [[1, true], [1.5, true], [2, false], [3, false]]) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: density });
    try {
      await context.addInitScript(() => {
        window.contextRequests = [];
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
          if (kind === 'webgl2') window.contextRequests.push(attributes ? attributes.antialias : undefined);
          return getContext.apply(this, arguments);
        };
      });
      const page = await context.newPage();
      await useArguments(page, ['--seed', '3']);
      await page.goto(server.url);
      await waitForGame(page, (s) => s.frames > 5);
      const { requests, made } = await page.evaluate(() => ({
        requests: window.contextRequests,
        made: document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias,
      }));
      // The last request is the one just made here, with no attributes.
      assert.ok(requests.length >= 2, `the page's and the game's requests: ${requests}`);
      assert.deepEqual(requests.slice(0, -1), requests.slice(0, -1).map(() => multisampled), `density ${density}: ${requests}`);
      assert.equal(made, multisampled, `density ${density}: the context made`);
    } finally {
      await context.close();
    }
  }
});

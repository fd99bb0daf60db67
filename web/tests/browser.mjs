// What the browser tests share: a local HTTP server for build-web/, Debian's
// chromium in a phone-sized context, and the game's state as the page reports it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const siteDir = resolve(fileURLToPath(new URL('../../build-web/', import.meta.url)));

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves `dir` (siteDir unless given) on 127.0.0.1 at a free port, under the
// path `prefix` (the folder copied to a place deeper in a site); resolves to
// {url, requests, close()}, `requests` the paths asked for, in order.
export async function startServer({ dir = siteDir, prefix = '/' } = {}) {
  const root = resolve(dir);
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    requests.push(request.url);
    if (!path.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    const inside = path.slice(prefix.length);
    const file = normalize(join(root, inside === '' ? 'index.html' : inside));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': contentTypes[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    requests,
    close: () => new Promise((done) => server.close(done)),
  };
}

export const launchOptions = {
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
};

// A phone in portrait: 360×640 CSS pixels at a pixel ratio of 2, touch only.
export const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export async function launchPhone() {
  const browser = await chromium.launch(launchOptions);
  const context = await browser.newContext(phone);
  return { browser, context };
}

// The page's console lines, kept from the moment the page is made.
export function recordConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  return lines;
}

export async function gameState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('jr_state_json', 'string', [], [])));
}

// Waits until the game runs and `until(state)` holds; returns that state.
export async function waitForGame(page, until = (state) => state.frames > 0, timeout = 20000) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun, null, { timeout });
  const deadline = Date.now() + timeout;
  for (;;) {
    const state = await gameState(page);
    if (until(state)) return state;
    if (Date.now() > deadline) throw new Error(`timed out; last state ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// The game's command line for the pages `target` (a page or a context)
// opens from now on. The page takes it from window.jellyrunArguments, which
// only a script run before the page's own can set: a link's ?arg= is ignored.
export async function useArguments(target, args) {
  await target.addInitScript((args) => { window.jellyrunArguments = args; }, args);
}

// Opens the game in a new context of `browser`, with the command line
// `args`, and waits for its first frames.
export async function openGame(browser, url, contextOptions = phone, args = []) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const consoleLines = recordConsole(page);
  if (args.length > 0) await useArguments(page, args);
  await page.goto(url);
  await waitForGame(page, (state) => state.frames > 5);
  return { context, page, consoleLines };
}

// Runs `measure(arg)` in a blank page of `context` that decodes PNGs itself:
// there `pixelsOf(src)` gives a data: URL's image as { width, height, data }
// (RGBA bytes, as a 2D canvas reads them).
async function inDecodingPage(context, measure, arg) {
  const page = await context.newPage();
  try {
    await page.evaluate(() => {
      window.pixelsOf = async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return { width: image.width, height: image.height, data: g.getImageData(0, 0, image.width, image.height).data };
      };
    });
    return await page.evaluate(measure, arg);
  } finally {
    await page.close();
  }
}

const dataUrl = (png) => (typeof png === 'string' ? png : `data:image/png;base64,${png.toString('base64')}`);

// For each rectangle ({x0, y0, x1, y1} as fractions of the image, y down),
// the fraction of its pixels within `tolerance` of `rgb` in every channel.
export async function shareOfColour(context, png, rgb, rects, tolerance = 6) {
  return inDecodingPage(context, async ({ src, rgb, rects, tolerance }) => {
    const image = await window.pixelsOf(src);
    return rects.map(({ x0, y0, x1, y1 }) => {
      const x = Math.round(x0 * image.width), y = Math.round(y0 * image.height);
      const w = Math.round((x1 - x0) * image.width), h = Math.round((y1 - y0) * image.height);
      let near = 0;
      for (let row = y; row < y + h; ++row) {
        for (let column = x; column < x + w; ++column) {
          // Outside the image counts as not near, as an image read beyond its edge is transparent.
          if (row < 0 || row >= image.height || column < 0 || column >= image.width) continue;
          const i = (row * image.width + column) * 4;
          if (Math.abs(image.data[i] - rgb[0]) <= tolerance && Math.abs(image.data[i + 1] - rgb[1]) <= tolerance &&
              Math.abs(image.data[i + 2] - rgb[2]) <= tolerance) ++near;
        }
      }
      return near / (w * h);
    });
  }, { src: dataUrl(png), rgb, rects, tolerance });
}

// The share of pixels of two same-sized PNGs (data: URLs or buffers) that
// differ by more than `tolerance` in some channel.
export async function shareDiffering(context, pngA, pngB, tolerance = 24) {
  return inDecodingPage(context, async ({ a, b, tolerance }) => {
    const [pa, pb] = [(await window.pixelsOf(a)).data, (await window.pixelsOf(b)).data];
    if (pa.length !== pb.length) return 1;
    let differing = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > tolerance || Math.abs(pa[i + 1] - pb[i + 1]) > tolerance ||
          Math.abs(pa[i + 2] - pb[i + 2]) > tolerance) ++differing;
    }
    return differing / (pa.length / 4);
  }, { a: dataUrl(pngA), b: dataUrl(pngB), tolerance });
}

// A swipe as a finger makes it: touchStart, several touchMoves, touchEnd,
// sent through the DevTools protocol (CSS pixels of the page).
export async function swipe(page, from, to, steps = 6) {
  const cdp = await page.context().newCDPSession(page);
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Serves the page and starts one headless chromium: a test file's before().
export async function startBrowser() {
  return { server: await startServer(), browser: await chromium.launch(launchOptions) };
}

// Closes what startBrowser() started: the test file's after().
export async function stopBrowser({ server, browser }) {
  await browser?.close();
  await server?.close();
}

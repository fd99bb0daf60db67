// The page as one folder: it starts from any path it is copied to, starts
// again with the network gone after one visit, never mixes two builds, shows
// a loading screen and its version, and `make serve-web` serves it rightly.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { gameState, launchOptions, phone, siteDir, startServer, useArguments, waitForGame } from './browser.mjs';

const sourceDir = new URL('../../', import.meta.url);
const middle = { x: 180, y: 330 };

let browser;
before(async () => {
  browser = await chromium.launch(launchOptions);
});
after(async () => {
  await browser?.close();
});

// A copy of the built folder somewhere else, removed afterwards.
async function copyOfSite() {
  const dir = await mkdtemp(join(tmpdir(), 'jellyrun-site-'));
  await cp(siteDir, dir, { recursive: true });
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}

async function tapToPlay(page) {
  await page.touchscreen.tap(middle.x, middle.y);
  return waitForGame(page, (s) => s.scene === 'Game' && s.roadPosition !== null);
}

// Waits until `check(arg)`, an async function run in the page, gives true.
async function untilInPage(page, check, arg, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(check, arg))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${check}`);
    await page.waitForTimeout(200);
  }
}

// Waits until the service worker controls the page and has kept its files.
async function waitForOfflineCopy(page) {
  await untilInPage(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 3;
  });
}

const versionInCMake = async () =>
  (await readFile(new URL('CMakeLists.txt', sourceDir), 'utf8')).match(/project\([^)]*VERSION\s+([0-9.]+)/)[1];

test('the folder works from a deeper path, asking for nothing outside it', { timeout: 60000 }, async () => {
  const site = await copyOfSite();
  const server = await startServer({ dir: site.dir, prefix: '/games/jelly/' });
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForGame(page, (s) => s.frames > 5);
    await tapToPlay(page);
    await waitForOfflineCopy(page);
    assert.deepEqual(server.requests.filter((path) => !path.startsWith('/games/jelly/')), []);
    // The script and the wasm are asked for by this build's id, the page is not.
    const build = await page.evaluate(() => JELLYRUN_BUILD);
    assert.ok(server.requests.includes(`/games/jelly/jellyrun.js?v=${build}`), server.requests.join(' '));
    assert.ok(server.requests.includes(`/games/jelly/jellyrun.wasm?v=${build}`), server.requests.join(' '));
  } finally {
    await context.close();
    await server.close();
    await site.remove();
  }
});

test('after one visit the game starts and plays with the network gone', { timeout: 90000 }, async () => {
  const server = await startServer();
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await useArguments(page, ['--seed', '5']);
    await page.goto(server.url);
    await waitForGame(page);
    await waitForOfflineCopy(page);

    await context.setOffline(true);
    const fromWorker = [];
    page.on('response', (response) => fromWorker.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
    await page.reload();
    await waitForGame(page, (s) => s.frames > 5);
    await tapToPlay(page);
    for (const name of ['/', '/jellyrun.js', '/jellyrun.wasm'])
      assert.ok(fromWorker.some(([path, worker]) => path === name && worker), `${name} from the worker: ${fromWorker}`);
  } finally {
    await context.close();
    await server.close();
  }
});

test('a new build replaces the old one at the next visit, caches and all', { timeout: 90000 }, async () => {
  const site = await copyOfSite();
  const server = await startServer({ dir: site.dir });
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForGame(page);
    await waitForOfflineCopy(page);
    const oldBuild = await page.evaluate(() => JELLYRUN_BUILD);

    // The next build: the same files under a new id, as `make web` stamps them.
    const newBuild = `${oldBuild}-next`;
    for (const name of ['index.html', 'sw.js', 'manifest.webmanifest']) {
      const text = await readFile(join(site.dir, name), 'utf8');
      await writeFile(join(site.dir, name), text.split(oldBuild).join(newBuild));
    }
    const askedBefore = server.requests.length;
    await page.reload();
    await waitForGame(page);
    assert.equal(await page.evaluate(() => JELLYRUN_BUILD), newBuild);
    const asked = server.requests.slice(askedBefore);
    assert.ok(asked.includes(`/jellyrun.js?v=${newBuild}`) && asked.includes(`/jellyrun.wasm?v=${newBuild}`), asked.join(' '));

    // Once the new worker is in charge, only the new build's cache is left.
    await untilInPage(page, async (build) => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(build);
    }, newBuild);
  } finally {
    await context.close();
    await server.close();
    await site.remove();
  }
});

test('a loading screen in the menu\'s colours shows the wasm arriving, and the version', { timeout: 60000 }, async () => {
  const server = await startServer();
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    // What the loading screen showed, frame by frame, until the game took over.
    await page.addInitScript(() => {
      window.loadingSeen = [];
      const look = () => {
        const loading = document.getElementById('loading');
        if (loading) {
          window.loadingSeen.push({
            visible: !loading.hidden && getComputedStyle(loading).display !== 'none',
            progress: document.getElementById('progress').value,
            background: getComputedStyle(loading).backgroundColor,
          });
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    // A slow line: about a second and a half for the wasm.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 1000 * 1000, uploadThroughput: 1000 * 1000 });
    await page.goto(server.url);
    const state = await waitForGame(page, (s) => s.frames > 5, 30000);
    const seen = await page.evaluate(() => window.loadingSeen);
    const whileLoading = seen.filter((look) => look.visible);
    const midway = whileLoading.filter((look) => look.progress > 0.05 && look.progress < 0.95);
    assert.ok(midway.length > 0, `progress between the ends while loading: ${JSON.stringify(whileLoading.map((l) => l.progress))}`);
    const [r, g, b] = state.fogColor;
    assert.equal(whileLoading[0].background, `rgb(${r}, ${g}, ${b})`);
    assert.equal(seen.at(-1).visible, false, 'gone once the game draws');

    const version = await versionInCMake();
    const shown = await page.evaluate(() => ({
      meta: document.querySelector('meta[name=jellyrun-version]').content,
      text: document.getElementById('version').textContent,
      build: JELLYRUN_BUILD,
    }));
    assert.equal(shown.meta, state.version, 'the page and the program say the same version');
    assert.ok(shown.meta.startsWith(version), shown.meta);
    assert.equal(shown.text, shown.meta);
    assert.ok(shown.build.startsWith(`${version}-`), shown.build);
  } finally {
    await context.close();
    await server.close();
  }
});

test('serve-web\'s server gives the worker, the wasm and the manifest their types', { timeout: 60000 }, async () => {
  const server = spawn('python3', [new URL('../serve.py', import.meta.url).pathname, siteDir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const url = await new Promise((found, failed) => {
      server.stdout.on('data', (text) => {
        const address = String(text).match(/http:\/\/\S+\//);
        if (address) found(address[0]);
      });
      server.on('exit', (code) => failed(new Error(`serve.py exited with ${code}`)));
    });
    const expected = {
      'sw.js': ['text/javascript', 'no-cache'],
      'index.html': ['text/html; charset=utf-8', 'no-cache'],
      'manifest.webmanifest': ['application/manifest+json', 'no-cache'],
      'jellyrun.wasm': ['application/wasm', null],
    };
    for (const [name, [type, cacheControl]] of Object.entries(expected)) {
      const response = await fetch(url + name);
      assert.equal(response.status, 200, name);
      assert.equal(response.headers.get('content-type'), type, name);
      assert.equal(response.headers.get('cache-control'), cacheControl, name);
    }
    // The worker registers over it and takes the whole folder.
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(url);
      const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
      assert.equal(scope, url);
    } finally {
      await context.close();
    }
  } finally {
    server.kill();
  }
});

test('the manifest parses, names the app icons at 192 and 512 px, and they are there', { timeout: 60000 }, async () => {
  const server = await startServer();
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const manifest = JSON.parse(await (await fetch(href)).text());
    assert.equal(manifest.name, 'Jelly Run');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    const state = await waitForGame(page);
    const menuColour = '#' + state.fogColor.map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase();
    assert.equal(manifest.theme_color, menuColour);
    assert.equal(manifest.background_color, menuColour);
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
    // Each icon is a PNG of its stated size, offered offline too.
    for (const icon of manifest.icons) {
      const url = new URL(icon.src, href).href;
      const size = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, url);
      assert.equal(size, icon.sizes, icon.src);
      assert.equal(icon.type, 'image/png');
    }
    await waitForOfflineCopy(page);
    const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).map((r) => r.url));
    for (const icon of manifest.icons) assert.ok(kept.includes(new URL(icon.src, href).href), `${icon.src} kept offline`);
  } finally {
    await context.close();
    await server.close();
  }
});

// Lets the page start without a network after one visit.
//
// Each build installs its own cache, named after its build id, holding the
// page, the script and the wasm of that build and nothing else. The page
// itself is asked of the network first, so a new build is picked up at the
// next visit; its script and wasm carry the new id in their URLs and so are
// never answered from an older build's cache. The kept page is only the
// fallback for a page with no network. Once a build is active, the caches of older
// builds of this same folder are deleted.
'use strict';

const BUILD = '@JR_BUILD_ID@';
// Several copies of the page may share an origin (one per folder): each keeps
// to caches named after its own folder.
const SCOPE = self.registration.scope;
const PREFIX = 'jellyrun ' + SCOPE + ' ';
const CACHE = PREFIX + BUILD;
const PAGE = './';
const FILES = [
  PAGE,
  'jellyrun.js?v=' + BUILD,
  'jellyrun.wasm?v=' + BUILD,
  'manifest.webmanifest?v=' + BUILD,
  @JR_ICON_URLS@
];

self.addEventListener('install', (event) => {
  // `reload`: straight from the server, never from the HTTP cache, so the
  // cache holds this build's files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((url) => new Request(url, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFromNetworkElseCache(request));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request))
    .then((hit) => hit || fetch(request)));
});

// The page as the server has it now, or this build's copy when the network
// is gone. The address's query (the game's arguments) does not choose another
// page. The copy is the one installed with this build's files, never a newer
// page fetched since: that one names files this cache does not hold.
async function pageFromNetworkElseCache(request) {
  try {
    return await fetch(request);
  } catch (offline) {
    const kept = await caches.open(CACHE).then((cache) => cache.match(PAGE));
    if (kept) return kept;
    throw offline;
  }
}

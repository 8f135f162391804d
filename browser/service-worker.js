// Keeps the game playable offline once it has loaded: every file of the page is cached when the
// worker installs, and each request goes to the network first (so a new build is picked up) and
// falls back to the cache when the network is gone.
const CACHE = 'kavelo';
const FILES = ['./', 'index.html', 'kavelo.js', 'kavelo.wasm', 'kavelo.data',
               'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return response;
      })
      .catch(() => caches.match(event.request, { ignoreSearch: true })));
});

// Keeps the game playable offline and its later launches off the network: every file of the
// build is answered from the cache first. The files' names carry their content's hash, so a
// kept file never goes stale; a new build is a new worker (this file changes with the list),
// which keeps the new files, then drops the old build's cache.
const SITE = /*SITE*/null;
const CACHE = 'kavelo-' + SITE.version;
const PAGE = new URL('./', self.registration.scope).href;

// A file is moved at most once: one kept by an earlier build is taken from its cache, and the
// rest come through the browser's HTTP cache, which holds them from the page's own first load.
async function keep(cache, file) {
  const url = new URL(file, self.registration.scope).href;
  if (await cache.match(url)) return;
  if (url !== PAGE) {
    const earlier = await caches.match(url);
    if (earlier) {
      await cache.put(url, earlier);
      return;
    }
  }
  // The page itself may be a newer one than the HTTP cache's: asked again (a 304 if not).
  const reply = await fetch(url, { cache: url === PAGE ? 'no-cache' : 'default' });
  if (!reply.ok) throw new Error(`${url}: ${reply.status}`);
  await cache.put(url, reply);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(SITE.files.map((file) => keep(cache, file))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kavelo') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page (index.html, a query of options) opens the kept page.
  const kept = request.mode === 'navigate'
    ? caches.open(CACHE).then((cache) => cache.match(PAGE))
    : caches.open(CACHE).then((cache) => cache.match(request));
  event.respondWith(kept.then((reply) => reply || fetch(request)));
});

// Keeps the site's own files so that the game plays offline after the first visit. A new build has a
// new list (and version), so the browser installs the new worker, which replaces the kept files.
const SiteFiles = null; // the site's files and their digest, filled in by make_site.py
const CacheName = `morvandel-${SiteFiles.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(['./', ...SiteFiles.files])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('morvandel-') && name !== CacheName)
      .map((name) => caches.delete(name)))));
});

// The kept copy first, the network for anything not kept.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});

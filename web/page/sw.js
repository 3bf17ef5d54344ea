// Keeps the site's own files so that the game plays offline after the first visit. A new build has a
// new list (and version), so the browser installs the new worker, which keeps the new files beside
// the old ones and, once no page uses the old worker, drops the old ones: a player never runs a mix.
//
// An update is whole or not at all: the install takes each file of the list as the list's digest
// says it is (from the browser's HTTP cache when that copy is right, else past the cache from the
// server); one file that the server does not give as listed fails the install, and the old worker and
// its files stay. The caches are named for this worker's scope, so another copy of the site on the
// same origin (another folder) keeps its own.
const SiteFiles = null; // the site's files and their digest, filled in by make_site.py
const Scope = self.registration.scope;
const ScopeCaches = `morvandel+ ${Scope} `; // a scope URL holds no space: no other scope's names begin so
const CacheName = ScopeCaches + SiteFiles.version;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The response for URL whose bytes have DIGEST (SHA-256, hex), or an error.
async function take(url, digest) {
  for (const cache of ['default', 'reload']) {
    const response = await fetch(url, { cache });
    if (response.ok && hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) === digest) {
      return response;
    }
  }
  throw new Error(`${url}: the server does not give the bytes of version ${SiteFiles.version}`);
}

async function install() {
  const wanted = [['./', SiteFiles.files['index.html']], ...Object.entries(SiteFiles.files)];
  const responses = await Promise.all(wanted.map(([url, digest]) => take(url, digest)));
  const cache = await caches.open(CacheName);
  try {
    await Promise.all(wanted.map(([url], i) => cache.put(url, responses[i])));
  } catch (error) {
    await caches.delete(CacheName);
    throw error;
  }
}

// This scope's other versions, and the caches that an earlier worker named "morvandel-VERSION" for
// the whole origin, when they hold this scope's page.
async function stale(name) {
  if (name.startsWith(ScopeCaches)) return name !== CacheName;
  if (!/^morvandel-[0-9a-f]{16}$/.test(name)) return false;
  return (await (await caches.open(name)).match(Scope)) !== undefined;
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then(async (names) => {
    const gone = [];
    for (const name of names) if (await stale(name)) gone.push(name);
    await Promise.all(gone.map((name) => caches.delete(name)));
  }));
});

// The kept copy first, the network for anything not kept.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});

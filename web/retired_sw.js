// The worker of a build without offline play (make_site.py --retire-worker puts it in place of
// sw.js): a browser that kept an earlier version's worker checks sw.js on its next visit, takes this
// one at once, and this one drops what the earlier worker kept for its scope, unregisters and reloads
// the pages it held, which then come from the server. Without a file at sw.js the earlier worker
// would stay, and serve its version offline-first, for good.
const Scope = self.registration.scope;

// The caches of this scope's earlier workers: "morvandel+ SCOPE VERSION", and the origin-wide
// "morvandel-VERSION" of the first ones when they hold this scope's page.
async function earlier(name) {
  if (name.startsWith(`morvandel+ ${Scope} `)) return true;
  return /^morvandel-[0-9a-f]{16}$/.test(name) && (await (await caches.open(name)).match(Scope)) !== undefined;
}

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (await earlier(name)) await caches.delete(name);
    await self.registration.unregister();
    for (const page of await self.clients.matchAll({ type: 'window' })) page.navigate(page.url);
  })());
});

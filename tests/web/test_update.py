"""A new version of the site reaches a player whole or not at all, and another copy of the site on the
same origin keeps its own offline files.

Two copies of the built site (version 1) sit on one origin, in /a/ and /b/, served as a plain static
server serves files: Last-Modified from the files' times, no Cache-Control, so the browser's HTTP
cache keeps them by its own reckoning. A player visits both (each copy's worker keeps its files); /a/
is replaced by version 2 (the page's text files, the module and the .wasm changed); the player
visits /a/ again, the browser takes its new worker, and the server goes away. Offline, every file
/a/ gives is version 2's and every file /b/ gives is version 1's, byte for byte, and both play.

The serving arms, the ways a static host hands over an update that a worker must see through:
- release dates: each version unpacked from its zip, every file with its release's time (a year back,
  a month back): the browser reuses its copies of version 1 without asking;
- mixed ages: the page's own files just copied, the rest (the .wasm among them) a year old: fetched
  through the HTTP cache, the new main.js came with the old .wasm;
- torn upload: version 2 on the server but its .wasm still version 1's (an upload under way, a
  stale edge copy): the update must not be taken, /a/ stays version 1, whole and offline, until the
  upload is complete.
And a later build without offline play (make_site.py --retire-worker) retires /a/'s worker: its
files go, /b/ keeps its own.
"""
import hashlib
import os
import shutil
import time

import pytest

import make_site
from game_page import GamePage, serve_folder, wait_for

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The worker of a build without offline play (another file only for a planted fault).
RETIRING_WORKER = os.environ.get("MORVANDEL_RETIRING_WORKER", os.path.join(ROOT, "web", "retired_sw.js"))
DAY = 86400
WORKER = "sw.js"
# What version 2 changes: a comment at the end of each text file of the page, a custom section at the
# end of the .wasm (the game itself is the same, so the files alone tell the versions apart).
ENDINGS = {".js": b"\n// version 2\n", ".css": b"\n/* version 2 */\n", ".html": b"<!-- version 2 -->\n",
           ".txt": b"# version 2\n", ".wasm": b"\x00\x0a\x09version 2"}
RECENT = ("index.html", "main.js", "morvandel.js", WORKER)  # the files a hand copy touches


def make_version_2(one, two):
    shutil.copytree(one, two)
    for path in sorted(two.rglob("*")):
        if path.name != WORKER and path.suffix in ENDINGS and path.parent == two:
            path.write_bytes(path.read_bytes() + ENDINGS[path.suffix])
    worker = two / WORKER
    lines = [make_site.worker_list(two) if line.startswith("const SiteFiles = ") else line
             for line in worker.read_text().split("\n")]
    worker.write_text("\n".join(lines))


def make_retired(two, retired):
    """Version 2 built without offline play: the page registers no worker, sw.js retires one."""
    shutil.copytree(two, retired)
    shutil.copyfile(RETIRING_WORKER, retired / WORKER)
    resources = retired / "resources.js"
    resources.write_text(resources.read_text().replace("Offline = true", "Offline = false"))


def digests(folder):
    """{URL path under the copy: SHA-256} of every file the worker keeps, and the copy's page."""
    files = {p.relative_to(folder).as_posix(): hashlib.sha256(p.read_bytes()).hexdigest()
             for p in folder.rglob("*") if p.is_file() and p.name != WORKER}
    return {**files, "": files["index.html"]}


def date(folder, when):
    """Gives every file of FOLDER the time WHEN(name) (seconds since 1970)."""
    for path in folder.rglob("*"):
        if path.is_file():
            t = when(path.relative_to(folder).as_posix())
            os.utime(path, (t, t))


def put_in_place(source, target, when):
    """An upload: TARGET's files replaced by SOURCE's, then dated as the arm says."""
    for path in source.rglob("*"):
        if path.is_file():
            to = target / path.relative_to(source)
            to.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, to)
    date(target, when)


ARMS = {
    # arm: (dates of version 1, dates of version 2), each a function of the file's name and the time now
    "release dates": (lambda name, now: now - 365 * DAY, lambda name, now: now - 30 * DAY),
    "mixed ages": (lambda name, now: now if name in RECENT else now - 365 * DAY,
                   lambda name, now: now if name in RECENT else now - 300 * DAY),
    "torn upload": (lambda name, now: now - 365 * DAY, lambda name, now: now - 30 * DAY),
    "retired": (lambda name, now: now - 365 * DAY, lambda name, now: now - 30 * DAY),
}

WORKER_READY = """
const done = arguments[0];
navigator.serviceWorker.ready.then((r) => done(r.active.state), (e) => done(String(e)));
"""
# The update the browser makes of the page's worker, until the new worker has its files or gave up.
UPDATE = """
const done = arguments[0];
(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return 'no new worker';
  if (worker.state === 'installed' || worker.state === 'redundant') return worker.state;
  return new Promise((settled) => worker.addEventListener('statechange', () => {
    if (worker.state === 'installed' || worker.state === 'redundant') settled(worker.state);
  }));
})().then(done, (e) => done(String(e)));
"""
# {path: SHA-256} of what the page's worker gives for each path, from this page.
SERVED = """
const [paths, done] = arguments;
if (!navigator.serviceWorker.controller) return done('no worker controls the page');
const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
Promise.all(paths.map(async (path) => {
  const response = await fetch(path === '' ? './' : path);
  return [path, response.ok ? hex(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())) : response.status];
})).then((pairs) => done(Object.fromEntries(pairs)), (e) => done(String(e)));
"""


def visit(browser, url, results):
    page = GamePage.fresh(browser, url, 1024, 768, results)
    state = browser.execute_async_script(WORKER_READY)
    assert state in ("activating", "activated"), f"{url}: the worker did not take the site: {state}"
    return page


def caches_of(page):
    return page.driver.execute_async_script(
        "const done = arguments[0]; caches.keys().then(done, (e) => done(String(e)));")


def update(browser, url, results, expected, version=None):
    """Asks the browser to update URL's worker: EXPECTED is how the new worker ends. With VERSION, a new
    worker that the browser's own check after the visit has already installed and brought in counts too,
    once it gives that version's files (after a refused torn upload, its check can come after ours)."""
    page = visit(browser, url, results)
    state = browser.execute_async_script(UPDATE)
    if state == "no new worker" and version is not None:
        served = page.driver.execute_async_script(SERVED, sorted(version))
        if served == version:
            return
    assert state == expected, f"{url}: the update of the worker ended {state!r}, not {expected!r}"


def registered(page, url):
    return page.driver.execute_async_script(
        "const done = arguments[1]; navigator.serviceWorker.getRegistration(arguments[0])"
        ".then((r) => done(r ? r.scope : null), (e) => done(String(e)));", url)


def plays_offline(browser, url, results, version):
    page = GamePage.fresh(browser, url, 1024, 768, results)
    served = page.driver.execute_async_script(SERVED, sorted(version))
    wrong = sorted(path for path, digest in served.items() if digest != version[path]) \
        if isinstance(served, dict) else served
    assert not wrong, f"{url} offline: files not of the version the worker took: {wrong}"
    page.right_click()
    wait_for(lambda: page.status() == " ", f"{url} offline: a game started by a right click")


@pytest.mark.parametrize("arm", ARMS)
def test_an_update_is_whole_and_stays_in_its_copy(browser, site_folder, tmp_path, results, arm):
    one, two = tmp_path / "one", tmp_path / "two"
    shutil.copytree(site_folder, one)
    make_version_2(one, two)
    first, second = digests(one), digests(two)
    assert first["morvandel.wasm"] != second["morvandel.wasm"] and first["main.js"] != second["main.js"]
    dates_one, dates_two = ARMS[arm]
    origin = tmp_path / "origin"
    now = time.time()
    for copy in ("a", "b"):
        shutil.copytree(one, origin / copy)
        date(origin / copy, lambda name: dates_one(name, now))
    url, server = serve_folder(str(origin))
    try:
        for copy in ("a", "b"):
            visit(browser, url + copy + "/", results)
        kept = caches_of(visit(browser, url + "b/", results))
        assert len(kept) == 2, f"one cache for each copy: {kept}"

        if arm == "torn upload":
            put_in_place(two, origin / "a", lambda name: dates_two(name, time.time()))
            shutil.copyfile(one / "morvandel.wasm", origin / "a" / "morvandel.wasm")
            update(browser, url + "a/", results, "redundant")
            assert caches_of(visit(browser, url + "b/", results)) == kept, "a failed update left files behind"
            shutil.copyfile(two / "morvandel.wasm", origin / "a" / "morvandel.wasm")
        if arm == "retired":
            make_retired(two, tmp_path / "retired")
            put_in_place(tmp_path / "retired", origin / "a", lambda name: dates_two(name, time.time()))
            GamePage.fresh(browser, url + "a/", 1024, 768, results)  # the browser checks /a/'s worker
            page = visit(browser, url + "b/", results)
            wait_for(lambda: caches_of(page) == [name for name in kept if "/b/ " in name]
                     and registered(page, url + "a/") is None, "/a/'s worker retired, its files gone")
        else:
            put_in_place(two, origin / "a", lambda name: dates_two(name, time.time()))
            update(browser, url + "a/", results, "installed", second if arm == "torn upload" else None)
            # With no page of /a/ open, its new worker takes over and drops version 1's files.
            page = visit(browser, url + "b/", results)
            wait_for(lambda: len(caches_of(page)) == 2 and caches_of(page) != kept, "/a/'s new worker active")
    finally:
        server.shutdown()
        server.server_close()
    if arm != "retired":
        plays_offline(browser, url + "a/", results, second)
    plays_offline(browser, url + "b/", results, first)

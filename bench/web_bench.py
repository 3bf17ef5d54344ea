#!/usr/bin/python3
"""The page's speed in headless Chromium, beside the Windows program's figures of bench/run.py:

  1. load: from navigation start until the face picture is painted (its largest-contentful-paint time),
     until the first frame that shows the status line's first text, and the later of the two,
     with an empty cache and again with the browser's cache and the service worker;
  2. bytes: what the first visit fetches, as served here (plain) and gzip-compressed as a web server
     would send it, and the packed site;
  3. clicks: from the press (its event time) to the making of the first frame that shows its mark, two people
     filling Plus boards, and against the computer to the X (before the pause) and to the O.

Uses the browser layer's driver (tests/web). Not part of tools/test.sh.
Usage, from the checkout with both drivers on the path (PYTHONPATH=tools/drive:tests/web):
  bench/web_bench.py [LOADS] [GAMES]   (7 loads of each kind, 8 Plus games by default)
"""
import glob
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

from figures import nearest_rank
from game_page import GamePage, serve_folder, start_chromium, wait_for

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Installed before the page's own scripts: when the status line is first shown with text, and each mark with the
# time of the frame that first shows it; every press with its event time.
PROBE = """
const probe = globalThis.benchProbe = {ready: null, marks: [], presses: [], pending: []};
document.addEventListener('mousedown', (e) => probe.presses.push(e.timeStamp), true);
new MutationObserver((records) => {
  for (const r of records)
    if (r.target.getAttribute('data-mark')) probe.pending.push([+r.target.getAttribute('data-cell'), r.target.getAttribute('data-mark')]);
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-mark']});
const frame = () => {
  const t = performance.now();  // the frame that paints it is being made now
  const status = document.querySelector('[data-control="status_line"]');
  if (probe.ready === null && status && status.textContent.trim() && !document.getElementById('face').hidden) probe.ready = t;
  for (const m of probe.pending.splice(0)) probe.marks.push([...m, t]);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
"""
FACE_PAINT = """
const done = arguments[0];
new PerformanceObserver((list) => {
  const face = list.getEntries().filter((e) => e.element && e.element.matches('img[data-picture="40"]'));
  if (face.length) done(face[0].renderTime || face[0].startTime);
}).observe({type: 'largest-contentful-paint', buffered: true});
setTimeout(() => done(null), 5000);
"""


def summary(values):
    return (f"n={len(values)} median {statistics.median(values):.1f} p99 {nearest_rank(values, 0.99):.1f} "
            f"min {min(values):.1f} max {max(values):.1f}")


def load_once(driver, url, results):
    page = GamePage.fresh(driver, url, 1024, 768, results, before_load=PROBE)
    face = driver.execute_async_script(FACE_PAINT)
    ready = wait_for(lambda: page.js("return globalThis.benchProbe.ready"), "the game ready")
    return page, face, ready


def loads(url, count, results):
    """(face painted, game ready) in ms, each load in a fresh browser (empty cache) and then each
    reload in one browser that has visited once (cache and service worker)."""
    cold, warm = [], []  # the face is painted once both its picture and the first text are
    for _ in range(count):
        profile = tempfile.mkdtemp(prefix="web-bench-")
        driver = start_chromium(profile)
        try:
            _, face, ready = load_once(driver, url, results)
            cold.append((face, ready, max(face, ready)))
            _, face, ready = load_once(driver, url, results)
            warm.append((face, ready, max(face, ready)))
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
    return cold, warm


def transferred(driver, url, results, site):
    """The files the first visit fetched, their bytes as served and gzip-compressed (level 6)."""
    page, _, _ = load_once(driver, url, results)
    names = page.js("return performance.getEntriesByType('resource').map(e => e.name)")
    plain = packed = 0
    for name in set(names) | {url}:
        path = os.path.join(site, name[len(url):].split("?")[0] or "index.html")
        if os.path.isfile(path):
            data = open(path, "rb").read()
            plain += len(data)
            packed += len(gzip.compress(data, 6))
    return len(set(names)) + 1, plain, packed


def clicks(driver, url, results, games):
    page = GamePage.fresh(driver, url, 1024, 768, results, before_load=PROBE)
    people = []
    order = list(range(1, 26))
    for game in range(games):
        page.press("PLUS")
        page.press("HUMAN")
        page.press("NEW_GAME")
        wait_for(lambda: page.status() == " " and "X" not in page.board() and "O" not in page.board(), "a new game")
        page.js("globalThis.benchProbe.marks = []; globalThis.benchProbe.presses = [];")
        for cell in order[game % 25:] + order[:game % 25]:
            page.click_cell(cell)
            count = len(page.js("return globalThis.benchProbe.presses"))
            wait_for(lambda: len(page.js("return globalThis.benchProbe.marks")) >= count, "the mark's frame")
        probe = page.js("return globalThis.benchProbe")
        people += [frame - press for press, (_, _, frame) in zip(probe["presses"], probe["marks"])]
    to_x, to_o = [], []
    page.press("CLASSIC")
    page.press("COMPUTER")
    for _ in range(games):
        page.press("NEW_GAME")
        wait_for(lambda: page.board() == "." * 25, "a new game")
        page.js("globalThis.benchProbe.marks = []; globalThis.benchProbe.presses = [];")
        page.click_cell(13)
        wait_for(lambda: len(page.js("return globalThis.benchProbe.marks")) >= 2, "the X and the O")
        probe = page.js("return globalThis.benchProbe")
        (x, o), press = probe["marks"][:2], probe["presses"][0]
        to_x.append(x[2] - press)
        to_o.append(o[2] - press)
    return people, to_x, to_o


def main(argv):
    count = int(argv[0]) if argv else 7
    games = int(argv[1]) if len(argv) > 1 else 8
    site = os.environ.get("MORVANDEL_WEB_SITE", os.path.join(ROOT, "build", "web", "site"))
    results = os.path.join(ROOT, "build", "bench-results", "web")
    os.makedirs(results, exist_ok=True)
    url, server = serve_folder(site)
    cold, warm = loads(url, count, results)
    profile = tempfile.mkdtemp(prefix="web-bench-")
    driver = start_chromium(profile)
    try:
        files, plain, packed = transferred(driver, url, results, site)
        people, to_x, to_o = clicks(driver, url, results, games)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    zips = glob.glob(os.path.join(os.path.dirname(site), "*.zip"))
    lines = [
        f"date {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, load average {os.getloadavg()[0]:.1f}",
        *(f"load, {kind}: face picture painted {summary([f for f, _, _ in runs])} ms; first text shown "
          f"{summary([r for _, r, _ in runs])} ms; whole face painted {summary([b for _, _, b in runs])} ms"
          for kind, runs in (("empty cache", cold), ("cache and service worker", warm))),
        f"first visit: {files} files, {plain} bytes as served here, {packed} bytes gzip-compressed"
        + (f"; the zip {os.path.getsize(zips[0])} bytes" if zips else ""),
        f"two people, Plus: press to the frame showing its mark: {summary(people)} ms",
        f"computer, Classic: press to the frame showing the X: {summary(to_x)} ms; to the O: {summary(to_o)} ms",
    ]
    server.shutdown()
    print("\n".join(lines))
    with open(os.path.join(results, "figures.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])

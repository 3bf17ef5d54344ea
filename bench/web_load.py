#!/usr/bin/python3
"""The page's load beside its floor, in headless Chromium on 127.0.0.1:

  the floor (bench/web_floor/): the least page doing the page's work at start, the same face as static
  markup of the program's own pictures (make_site.py writes it, as for the page) and ~20 lines that
  fetch, compile and instantiate the same morvandel.wasm;

  1. whole face painted: from navigation start to the first frame in which the face is shown with its
     status text and every picture it shows loaded; and the .wasm instantiated. Each round loads the
     page and the floor, in turn (which goes first alternates): cold (a fresh browser profile), warm
     (again in that browser: its HTTP cache, and for the page its service worker), restarted (the
     browser quit and started again on that profile), and cold under DevTools' "Slow 4G" network
     (562.5 ms round trip, 1.44 Mbit/s down, 675 kbit/s up; the CPU not slowed);
  2. bytes: what a cold load has fetched when the whole face is painted, and once the page is done
     (the worker installed), from the browser's resource timing (transfer sizes, headers included);
  3. Lighthouse 12.8.2 (mobile, its default simulated throttling), installed from npm into a scratch
     folder by this bench and run on Debian's node and Chromium: performance score and LCP.

Uses the browser layer's server and Chromium start-up (tests/web). Not part of tools/test.sh.
Usage, from the checkout with the drivers and the site's maker on the path
(PYTHONPATH=tools/drive:tests/web:web):
  bench/web_load.py [ROUNDS] [LIGHTHOUSE_RUNS]   (12 rounds, 3 Lighthouse runs of each by default)
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import make_site
from figures import nearest_rank
from game_page import only_new_tab, serve_folder, start_chromium, wait_for

ROOT = Path(__file__).resolve().parents[1]

LIGHTHOUSE = "lighthouse@12.8.2"
SLOW_4G = {"offline": False, "latency": 562.5, "downloadThroughput": 180000, "uploadThroughput": 84375}
# Installed before either page's own scripts: the frame that first shows the whole face, and when a
# WebAssembly instance is first made.
PROBE = """
const probe = globalThis.loadProbe = { whole: null, wasm: null };
for (const name of ['instantiate', 'instantiateStreaming']) {
  const made = WebAssembly[name];
  WebAssembly[name] = function (...args) {
    return made.apply(this, args).then((result) => { probe.wasm ??= performance.now(); return result; });
  };
}
const frame = () => {
  const face = document.getElementById('face');
  const status = face && face.querySelector('[data-control="status_line"]');
  const shown = face ? [...face.querySelectorAll('img')].filter((img) => !img.hidden) : [];
  if (face && !face.hidden && status && status.textContent.trim() && shown.length
      && shown.every((img) => img.complete && img.naturalWidth > 0)) probe.whole = performance.now();
  else requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
"""
BYTES = """
const [until] = arguments;
const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
const sum = (list) => list.reduce((total, e) => total + e.transferSize, 0);
return [sum(entries.filter((e) => e.responseEnd <= until)), sum(entries), entries.length];
"""
WORKER_READY = """
const done = arguments[0];
if (!('serviceWorker' in navigator) || !document.querySelector('script[src="main.js"]')) done('none');
else navigator.serviceWorker.ready.then((r) => done(r.active.state));
"""


def make_floor(site, folder):
    """The site's files with the floor page beside the page, as floor.html."""
    shutil.copytree(site, folder)
    ids = make_site.resource_ids(ROOT)
    markup, places = make_site.face((folder / "layout.txt").read_text(), ids, make_site.start_texts(ROOT)["START"])
    floor = ROOT / "bench" / "web_floor"
    (folder / "floor.html").write_text((floor / "index.html").read_text().replace(make_site.FACE_MARKUP, markup))
    (folder / "floor.css").write_text((floor / "floor.css").read_text().replace(make_site.FACE_PLACES, places))
    shutil.copyfile(floor / "floor.js", folder / "floor.js")


def load(driver, url, network=None):
    """Loads URL in a new tab of DRIVER: (whole face painted, wasm instantiated) in ms from navigation
    start, and the bytes fetched by then, and all."""
    only_new_tab(driver)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    if network:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)
    driver.get(url)
    seconds = 60 if network else 20
    probe = wait_for(lambda: (lambda p: p if p["whole"] and p["wasm"] else None)(
        driver.execute_script("return globalThis.loadProbe")), "the whole face and the wasm", seconds)
    return probe["whole"], probe["wasm"], driver.execute_script(BYTES, probe["whole"])


def round_of(kind, url, network=None):
    """One page's loads of a round: cold, warm, restarted (or the cold load alone, under NETWORK)."""
    profile = tempfile.mkdtemp(prefix="web-load-")
    driver = start_chromium(profile)
    try:
        runs = {"cold": load(driver, url, network)}
        if network:
            return runs
        driver.set_script_timeout(30)
        driver.execute_async_script(WORKER_READY)  # the page's worker has its files
        runs["bytes, all"] = driver.execute_script(BYTES, 1e12)
        runs["warm"] = load(driver, url)
        driver.quit()
        driver = start_chromium(profile)
        runs["restarted"] = load(driver, url)
        return runs
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def lighthouse(urls, runs, scratch):
    """{url: [(score, LCP ms)]}, or a line saying why Lighthouse could not run here."""
    folder = scratch / "lighthouse"
    installed = subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", str(folder), LIGHTHOUSE],
                               capture_output=True, text=True)
    cli = folder / "node_modules" / "lighthouse" / "cli" / "index.js"
    if installed.returncode != 0 or not cli.exists():
        return f"npm install {LIGHTHOUSE} failed: {(installed.stderr or installed.stdout).strip()[-400:]}"
    results = {url: [] for url in urls}
    flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
    for _ in range(runs):
        for url in urls:
            report = scratch / "report.json"
            done = subprocess.run(["/usr/bin/node", str(cli), url, "--only-categories=performance", "--output=json",
                                   f"--output-path={report}", f"--chrome-flags={flags}", "--quiet"],
                                  capture_output=True, text=True, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
            if done.returncode != 0 or not report.exists():
                return f"lighthouse on {url} failed: {(done.stderr or done.stdout).strip()[-400:]}"
            data = json.loads(report.read_text())
            results[url].append((data["categories"]["performance"]["score"] * 100,
                                 data["audits"]["largest-contentful-paint"]["numericValue"]))
            report.unlink()
    return results


def figures(values):
    return f"{statistics.median(values):7.0f} {nearest_rank(values, 0.9):7.0f}"


def main(argv):
    rounds = int(argv[0]) if argv else 12
    lighthouse_runs = int(argv[1]) if len(argv) > 1 else 3
    site = Path(os.environ.get("MORVANDEL_WEB_SITE", ROOT / "build" / "web" / "site"))
    results = ROOT / "build" / "bench-results" / "web-load"
    results.mkdir(parents=True, exist_ok=True)
    scratch = Path(tempfile.mkdtemp(prefix="web-load-"))
    make_floor(site, scratch / "site")
    url, server = serve_folder(str(scratch / "site"))
    pages = {"page": url, "floor": url + "floor.html"}
    begun, loads = time.time(), {name: [] for name in pages}
    for n in range(rounds):
        order = list(pages) if n % 2 == 0 else list(pages)[::-1]
        for name in order:
            loads[name].append(round_of(name, pages[name]))
        for name in order:
            loads[name][-1].update({"slow 4G": round_of(name, pages[name], SLOW_4G)["cold"]})
        print(f"round {n + 1} of {rounds}", file=sys.stderr)
    load_average = os.getloadavg()
    scores = lighthouse(list(pages.values()), lighthouse_runs, scratch) if lighthouse_runs else "not run"
    server.shutdown()
    shutil.rmtree(scratch, ignore_errors=True)

    lines = [f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime(begun))} to {time.strftime('%H:%M UTC')}, "
             f"{rounds} rounds, load average at the end {load_average[0]:.1f} / {load_average[1]:.1f} / {load_average[2]:.1f} "
             f"(1 / 5 / 15 min) on {os.cpu_count()} cores",
             f"{'ms from navigation start':44} {'page':>15} {'floor':>15}  ratio of medians",
             f"{'':44} {'median     p90':>15} {'median     p90':>15}"]
    for kind in ("cold", "warm", "restarted", "slow 4G"):
        for what, index in (("whole face painted", 0), ("wasm instantiated", 1)):
            page, floor = ([run[kind][index] for run in loads[name]] for name in pages)
            lines.append(f"{what + ', ' + kind:44} {figures(page)} {figures(floor)}  "
                         f"{statistics.median(page) / statistics.median(floor):.2f}")
    for name in pages:
        before = [run["cold"][2][0] for run in loads[name]]
        everything = [run["bytes, all"][0] for run in loads[name]]
        lines.append(f"{name}, cold: {statistics.median(before):.0f} bytes fetched by the whole face's paint, "
                     f"{statistics.median(everything):.0f} bytes and {loads[name][0]['bytes, all'][2]} files once done")
    if isinstance(scores, str):
        lines.append(f"Lighthouse: {scores}")
    else:
        for name, page_url in pages.items():
            runs = scores[page_url]
            lines.append(f"Lighthouse {LIGHTHOUSE.split('@')[1]} mobile, {name}: score {[round(s) for s, _ in runs]} "
                         f"(median {statistics.median(s for s, _ in runs):.0f}), LCP {[round(l) for _, l in runs]} ms")
    print("\n".join(lines))
    (results / "figures.txt").write_text("\n".join(lines) + "\n")
    (results / "loads.json").write_text(json.dumps(loads))


if __name__ == "__main__":
    main(sys.argv[1:])

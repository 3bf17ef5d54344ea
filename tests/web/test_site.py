"""The site as the browser keeps and guards it: after the first visit the game plays with its server
gone (the service worker's cache the only source), and the page's Content-Security-Policy refuses
an inline script and a fetch from another origin while the game plays on."""
import urllib.request

import pytest

from conftest import SITE
from game_page import EMPTY, TEXTS, GamePage, put, serve_folder, wait_for


def play_a_mark(page):
    page.press("HUMAN")
    page.right_click()
    page.click_cell(13)
    wait_for(lambda: page.board() == put(EMPTY, 13, "X"), "X on 13")
    page.check_face(put(EMPTY, 13, "X"), " ", label="a mark")


def test_offline_after_the_first_visit(browser, results):
    url, server = serve_folder(SITE)  # a server of its own: stopped below
    try:
        page = GamePage.fresh(browser, url, 1024, 768, results)
        page.driver.set_script_timeout(30)
        page.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(r => { const w = r.active; const done = arguments[0];"
            " if (w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done()); });")
    finally:
        server.shutdown()
        server.server_close()
    with pytest.raises(OSError):  # the server is gone
        urllib.request.urlopen(url + "index.html", timeout=5)
    page.driver.execute_cdp_cmd("Network.clearBrowserCache", {})  # and the browser's HTTP cache: the worker's is left
    page = GamePage.fresh(browser, url, 1024, 768, results)
    assert page.status() == TEXTS["START"]
    play_a_mark(page)


# Every refusal of the policy, and the results of the two attempts, as the page saw them.
WATCH = """globalThis.refused = [];
document.addEventListener('securitypolicyviolation', (e) => refused.push(e.effectiveDirective));
const script = document.createElement('script');
script.textContent = 'globalThis.inlineRan = true;';
document.body.append(script);
globalThis.fetched = 'pending';
fetch(arguments[0]).then(() => { fetched = 'answered'; }, () => { fetched = 'refused'; });"""


def test_the_policy_refuses_an_inline_script_and_a_foreign_fetch(page, serve, tmp_path):
    for name in ("index.html", "data.txt"):  # another origin: the same host on another port
        (tmp_path / name).write_text("foreign")
    foreign = serve(str(tmp_path))
    page.js(WATCH, foreign + "data.txt")
    refused = wait_for(lambda: page.js("return fetched !== 'pending' && refused.length >= 2 ? refused : null"),
                       "the page's answer to both attempts")
    assert page.js("return fetched") == "refused", "a fetch from another origin was answered"
    assert {"script-src-elem", "connect-src"} <= set(refused), refused
    assert not page.js("return globalThis.inlineRan === true"), "an inline script ran"
    play_a_mark(page)

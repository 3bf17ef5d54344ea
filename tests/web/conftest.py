"""The browser layer's fixtures: the built page served on 127.0.0.1, a private sound server that
Chromium plays into, one headless Chromium driven through WebDriver, and a fresh page per test.

The page is built by `cmake --preset web && cmake --build --preset web` into build/web/site
(MORVANDEL_WEB_SITE names another folder, such as a scratch copy with a planted fault).
A skipped test fails the run: a check that did not run proved nothing.
"""
import os
import re
import shutil

import pytest
from game_page import GamePage, Recorder, serve_folder, start_chromium
from morvandel_drive import ROOT, services

SITE = os.environ.get("MORVANDEL_WEB_SITE", os.path.join(ROOT, "build", "web", "site"))
RESULTS = os.environ.get("MORVANDEL_WEB_RESULTS", os.path.join(ROOT, "build", "web-results"))


@pytest.fixture(scope="session")
def serve():
    """serve(FOLDER, slow={path: seconds}) -> the URL of FOLDER served on 127.0.0.1 for the rest of
    the session, the paths of `slow` answered after their delays."""
    servers = []

    def start(folder, slow=None):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            pytest.fail(f"no page in {folder}: build it with cmake --preset web && cmake --build --preset web")
        url, server = serve_folder(folder, slow)
        servers.append(server)
        return url

    yield start
    for server in servers:
        server.shutdown()
        server.server_close()


@pytest.fixture(scope="session")
def site_folder():
    """The built site's folder, for a test that serves copies of its own."""
    return SITE


@pytest.fixture(scope="session")
def site_url(serve):
    return serve(SITE)


@pytest.fixture(scope="session")
def site_without_help(serve, tmp_path_factory):
    """The site with its help pages taken away: the help button cannot load them."""
    folder = tmp_path_factory.mktemp("site") / "site"
    shutil.copytree(SITE, folder, ignore=shutil.ignore_patterns("help"))
    return serve(str(folder))


@pytest.fixture(scope="session")
def site_with_slow_face(serve):
    """The site on a server that answers for the face picture a second late."""
    return serve(SITE, slow={"/pictures/40.png": 1.0})


@pytest.fixture(scope="session")
def site_with_slow_pictures(serve):
    """(The site on a server that answers a second late for every picture the face can show but the
    face picture itself, those pictures' paths): the buttons' two pictures (layout.txt), the speaker and
    the marks (resources.js, printed from the program's identifiers)."""
    resources = open(os.path.join(SITE, "resources.js")).read()
    marks = [re.search(rf"{key}: (\d+)", resources).group(1) for key in ("markX", "markO")]
    layout = open(os.path.join(SITE, "layout.txt")).read().split("\n")
    pictures = marks + [w for line in layout if line.startswith("button ") for w in line.split()[6:8]]
    pictures += [line.split()[5] for line in layout if line.startswith("speaker ")]
    slow = {f"/pictures/{n}.png": 1.0 for n in pictures}
    return serve(SITE, slow=slow), set(slow)


@pytest.fixture(scope="session")
def sound_server():
    """The run's own PulseAudio with one null sink (the harness's services, as for the Windows
    layer); its PULSE_* variables point Chromium and the recorder at it."""
    run = services.Run()
    saved = dict(os.environ)
    try:
        if services.start_sound_server(run) is None:
            pytest.fail("no pulseaudio: run tools/setup.sh")
        os.environ.update(run.environment)
        yield run.environment
    finally:
        os.environ.clear()
        os.environ.update(saved)
        run.close()


@pytest.fixture(scope="session")
def browser(sound_server, tmp_path_factory):
    driver = start_chromium(str(tmp_path_factory.mktemp("chromium-profile")))
    yield driver
    driver.quit()


@pytest.fixture
def results(request):
    folder = os.path.join(RESULTS, request.node.name.replace("/", "_"))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


@pytest.fixture
def open_page(browser, site_url, results):
    """open_page(URL=the site, width, height, before_load=a script run before the page's own) -> a
    GamePage loaded in a fresh tab of that size."""
    def load(url=site_url, width=1024, height=768, before_load=None):
        return GamePage.fresh(browser, url, width, height, results, before_load)
    return load


@pytest.fixture
def page(open_page):
    return open_page()


@pytest.fixture
def recorder(sound_server, results):
    """A recording of the sink from now on (tools/drive/morvandel_drive/sound.py), stopped after the test."""
    with Recorder(os.path.join(results, "sound")) as rec:
        yield rec

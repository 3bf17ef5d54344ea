"""The fixtures of the layers that run the real game: the exe under test (--exe), its wait scale, the
run's private display, sound server and Wine prefix (one for the whole session), the results folder,
and the games a test module starts. A test that is skipped fails: a check that cannot run is no
pass. The repository's root conftest.py names it for every layer; the markers are in pyproject.toml."""
import os
import shutil

import pytest

from . import ROOT, services, wine
from .game import Game
from .skips import pytest_runtest_makereport  # noqa: F401 (the hook: a skip fails the layer)

RESULTS_MARK = ".morvandel-e2e-results"


def pytest_addoption(parser):
    parser.addoption("--exe", help="the built morvandel.exe to run (build/win64/ui/morvandel.exe or win32)")
    parser.addoption("--results", default=os.environ.get("E2E_RESULTS"),
                     help="where screenshots and logs go (build/e2e-results, or E2E_RESULTS)")


def pytest_configure(config):
    """The results folder is taken before anything runs (not for --collect-only)."""
    config.results_root = os.path.abspath(config.getoption("--results") or os.path.join(ROOT, "build", "e2e-results"))
    if config.getoption("--exe") and not config.getoption("collectonly"):
        fresh_results(config.results_root)


def pytest_collection_modifyitems(config, items):
    """Cases that another build's run covers are left out by name (deselected), never skipped."""
    exe = config.getoption("--exe")
    if not exe:
        return
    bits, scale = wine.pe_bits(exe), wine.wait_scale(exe)
    kept, left = [], []
    for item in items:
        if (bits == 32 and item.get_closest_marker("only_64")) or (scale != 1 and item.get_closest_marker("unemulated")):
            left.append(item)
        else:
            kept.append(item)
    if left:
        config.hook.pytest_deselected(items=left)
        items[:] = kept


@pytest.fixture(scope="session")
def exe(pytestconfig):
    path = pytestconfig.getoption("--exe")
    if not path:
        raise pytest.UsageError("--exe path/to/morvandel.exe is needed")
    if not os.path.isfile(path):
        raise pytest.UsageError(f"no executable at {path} (build it first: cmake --build --preset win64)")
    return os.path.abspath(path)


@pytest.fixture(scope="session")
def wait_scale(exe):
    return wine.wait_scale(exe)


def fresh_results(folder):
    """Empties the results folder for a new run; one that no run of ours made (no mark file, outside
    build/, not empty) is left alone: a usage error."""
    if os.path.lexists(folder):
        build = os.path.realpath(os.path.join(ROOT, "build"))
        ours = (os.path.realpath(folder).startswith(build + os.sep) or os.path.exists(os.path.join(folder, RESULTS_MARK))
                or (os.path.isdir(folder) and not os.listdir(folder)))
        if not os.path.isdir(folder) or os.path.islink(folder) or not ours:
            raise pytest.UsageError(f"--results (E2E_RESULTS) names a folder of someone else's: {folder} holds files "
                                    f"and no {RESULTS_MARK}, so no run of ours made it; left as it is")
        shutil.rmtree(folder)
    os.makedirs(folder)
    open(os.path.join(folder, RESULTS_MARK), "w").close()


@pytest.fixture(scope="session")
def results_root(pytestconfig):
    return pytestconfig.results_root


@pytest.fixture(scope="session")
def session_services():
    """The run's private display and sound server and its use of the Wine prefix, for the whole
    session; their variables are in os.environ meanwhile, so every program started inherits them."""
    with services.private() as (run, _):
        yield run


@pytest.fixture(scope="module")
def results_dir(results_root, request):
    name = request.module.__name__.rpartition(".")[2]
    return os.path.join(results_root, name[5:] if name.startswith("test_") else name)


@pytest.fixture(scope="module")
def start_game(session_services, exe, wait_scale, results_root, results_dir):
    """Starts a game (Game's keyword arguments) and waits for its painted window; every game started
    is stopped at the end of the module. A second game of the module keeps its screenshots in a
    folder of its own inside the module's."""
    games = []

    def start(**kwargs):
        results = kwargs.pop("results", results_dir if not games else os.path.join(results_dir, f"game-{len(games) + 1}"))
        kwargs.setdefault("times", os.path.join(results_root, "start-times.txt"))
        game = Game(kwargs.pop("exe", exe), results, wait_scale, **kwargs)
        games.append(game)
        game.start_times = game.start()
        return game

    yield start
    for game in games:
        game.kill()


@pytest.fixture(scope="module")
def game(start_game):
    """The module's game, started once; its cases run on it in order."""
    return start_game()

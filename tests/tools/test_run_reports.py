"""What tools/wine/run.sh makes of a run that CTest gives it (MORVANDEL_RUN_OUTPUT=file): each way a test
program under Wine can end without a failed test to show, planted in build/win64's morvandel_run_endings
(tests/win32/run_endings.cpp), fails the run and says how. Wine's exit code alone does not tell: a program
can end early with exit code 0, and a crash may end with 0 too. About 20 seconds; needs the win64 build."""

import os
import subprocess
from pathlib import Path

import pytest

from morvandel_drive import services

ROOT = Path(__file__).resolve().parents[2]
PROGRAM = ROOT / "build" / "win64" / "tests" / "win32" / "morvandel_run_endings.exe"
SETTINGS = ROOT / "tests" / "win32" / "prefix_settings.reg"

# $MORVANDEL_ENDING | exit code (None: any but 0) | what run.sh must say, each in a line of its own
CASES = {
    "its tests end": ("", 0, []),
    "exit code 0 in the middle of a test": ("exit-in-test", None, ["did not run its tests to their end"]),
    "exit code 0 before main": ("exit-before-main", None, ["did not run its tests to their end"]),
    "a crash in a test": ("crash-in-test", None, ["wine: Unhandled page fault", "crashed: Wine started its debugger"]),
    "a code and nothing printed": ("silent-code-before-main", 3, [
        "ended with exit code 3 after", "neither", "printed anything", "wineserver of", "still runs",
        "answers"]),
}


def run(*command, **env):
    return subprocess.run(["bash", ROOT / "tools" / "wine" / "run.sh", *command], cwd=ROOT, capture_output=True,
                          text=True, stdin=subprocess.DEVNULL, timeout=180,
                          env=dict(os.environ, MORVANDEL_RUN_OUTPUT="file", **env))


@pytest.fixture(scope="module")
def display():
    """A private display and the use of the project's prefix for this module alone: a use that lasted
    the session would hold the prefix's wineserver for test_with_xvfb_beside too."""
    with services.private(sound=False):
        yield


@pytest.fixture(scope="module")
def prefix_settings(display):
    """The tests' own prefix settings: a crash ends without waiting on Wine's crash dialog."""
    assert PROGRAM.is_file(), f"no {PROGRAM}: build it first (cmake --build --preset win64)"
    windows_path = "Z:" + str(SETTINGS).replace("/", "\\")
    imported = run("reg", "import", windows_path)
    assert imported.returncode == 0, imported.stdout + imported.stderr


@pytest.mark.parametrize("case", CASES)
def test_a_run_that_ends_early_fails_and_says_how(prefix_settings, case):
    ending, want_code, said = CASES[case]
    ran = run(PROGRAM, MORVANDEL_RUN_GTEST="1", MORVANDEL_ENDING=ending)
    output = ran.stdout + ran.stderr
    if want_code is None:
        assert ran.returncode != 0, output
    else:
        assert ran.returncode == want_code, output
    lines = output.splitlines()
    for words in said:
        assert any(words in line for line in lines), f"no line with {words!r} in:\n{output}"
    if want_code == 0:
        assert "run.sh:" not in output


def test_a_step_before_the_program_names_itself(display, tmp_path):
    """A prefix that cannot be made (its parent is a file): the run fails before Wine starts, and says where."""
    (tmp_path / "file").write_text("")
    ran = run(PROGRAM, MORVANDEL_WINEPREFIX=str(tmp_path / "file" / "prefix"))
    assert ran.returncode != 0
    assert "run.sh: cannot prepare the Wine prefix" in ran.stderr, ran.stderr

"""Scripts empty only folders of their own: morvandel_fresh_folder (tools/developer/fresh-folder.sh) on
each kind of folder, and tests/e2e/run_all.sh (E2E_RESULTS) and tools/developer/check-reproducible.sh
(REPRODUCIBLE_DIR) given a folder of someone else's. Xvfb and cmake are stand-ins that fail at once, so a script that
wrongly went on would stop before it ran anything. A few seconds."""

import os

import pytest


def precious(folder):
    """A folder of someone else's: a file in it that must stay."""
    folder.mkdir(parents=True)
    (folder / "notes.txt").write_text("keep\n")
    return folder


def arrange(scratch, before):
    """The folder as it is before the call: missing, empty, ours (a file and the mark), build (a file,
    inside the project's build folder), theirs (a file, no mark) or file (not a folder)."""
    folder = scratch / "root" / "build" / "results" if before == "build" else scratch / before
    if before in ("ours", "build", "theirs"):
        precious(folder)
    elif before == "empty":
        folder.mkdir()
    elif before == "file":
        folder.write_text("keep\n")
    if before == "ours":
        (folder / ".mark").touch()
    return folder


# kept: refused and left as it was; else now empty but for the mark
@pytest.mark.parametrize("before, kept", [
    ("missing", False), ("empty", False), ("ours", False), ("build", False), ("theirs", True), ("file", True),
])
def test_fresh_folder(bash, tmp_path, before, kept):
    (tmp_path / "root" / "build").mkdir(parents=True)
    folder = arrange(tmp_path, before)
    ran = bash('MORVANDEL_ROOT=$1 && source tools/developer/fresh-folder.sh && morvandel_fresh_folder "$2" .mark',
               tmp_path / "root", folder)
    if kept:
        assert ran.returncode != 0, "it did not refuse"
        assert (folder / "notes.txt" if folder.is_dir() else folder).read_text() == "keep\n"
        assert ran.stderr, "it did not say why"
    else:
        assert ran.returncode == 0, ran.stderr
        assert sorted(os.listdir(folder)) == [".mark"]


@pytest.mark.parametrize("variable, script", [
    ("E2E_RESULTS", "bash tests/e2e/run_all.sh README.md"),
    ("REPRODUCIBLE_DIR", "bash tools/developer/check-reproducible.sh"),
])
def test_a_script_leaves_a_folder_of_someone_elses_alone(bash, tmp_path, variable, script):
    stand_ins = tmp_path / "bin"
    stand_ins.mkdir()
    for tool in ("Xvfb", "cmake"):
        (stand_ins / tool).write_text(f'#!/bin/sh\necho "stand-in {tool}: not run" >&2\nexit 1\n')
        (stand_ins / tool).chmod(0o755)
    folder = precious(tmp_path / "theirs")
    ran = bash(script, env={**os.environ, "PATH": f"{stand_ins}:{os.environ['PATH']}", variable: str(folder)})
    assert ran.returncode != 0
    assert (folder / "notes.txt").read_text() == "keep\n"
    assert "names a folder of someone else's" in ran.stdout + ran.stderr

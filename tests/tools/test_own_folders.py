"""Scripts empty only folders of their own: morvandel_fresh_folder (tools/developer/fresh-folder.sh) on
each kind of folder; tests/e2e/run_all.sh (E2E_RESULTS) and tools/developer/check-reproducible.sh
(REPRODUCIBLE_DIR) given a folder of someone else's, and the check given one of its own. Xvfb and cmake
are stand-ins that fail at once, so a script that wrongly went on would stop before it ran anything.
A few seconds."""

import os
import shutil
import subprocess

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


def failing_tools(scratch, **variables):
    """The environment with Xvfb and cmake as stand-ins that fail at once."""
    stand_ins = scratch / "bin"
    stand_ins.mkdir()
    for tool in ("Xvfb", "cmake"):
        (stand_ins / tool).write_text(f'#!/bin/sh\necho "stand-in {tool}: not run" >&2\nexit 1\n')
        (stand_ins / tool).chmod(0o755)
    return {**os.environ, "PATH": f"{stand_ins}:{os.environ['PATH']}", **variables}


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
    folder = precious(tmp_path / "theirs")
    ran = bash(script, env=failing_tools(tmp_path, **{variable: str(folder)}))
    assert ran.returncode != 0
    assert (folder / "notes.txt").read_text() == "keep\n"
    assert "names a folder of someone else's" in ran.stdout + ran.stderr


@pytest.mark.parametrize("before", ["build", "ours"])
def test_the_reproducibility_check_takes_a_folder_of_its_own(bash, root, tmp_path, before):
    """From a project of one commit (the check and its helper), with no MORVANDEL_ROOT: each script finds
    the project from its own place, so a folder inside the project's build folder is its own."""
    project = tmp_path / "root"
    (project / "tools").mkdir(parents=True)
    shutil.copytree(root / "tools/developer", project / "tools/developer")
    git = ["git", "-C", project, "-c", "user.name=t", "-c", "user.email=t@t"]
    for command in (["init", "-q"], ["add", "."], ["commit", "-q", "-m", "the check"]):
        subprocess.run([*git, *command], check=True)
    folder = arrange(tmp_path, before)
    if before == "ours":
        (folder / ".mark").rename(folder / ".morvandel-reproducible")
    env = failing_tools(tmp_path, REPRODUCIBLE_DIR=str(folder))
    env.pop("MORVANDEL_ROOT", None)
    ran = bash(f"bash {project}/tools/developer/check-reproducible.sh", env=env)
    assert "building win64" in ran.stderr, ran.stdout + ran.stderr
    assert ran.returncode == 1
    assert sorted(os.listdir(folder)) == [".morvandel-reproducible", "a", "second"]

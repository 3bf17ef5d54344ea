"""The release files of a commit are the same bytes wherever it is built.
tools/developer/check-reproducible.sh builds the checkouts and runs this file with REPRODUCIBLE_FIRST and REPRODUCIBLE_SECOND naming them;
each release file of the second is compared with the first's, and a difference is explained by
diffoscope where it is installed (the report lands in REPRODUCIBLE_REPORTS)."""

import filecmp
import os
import shutil
import subprocess
from pathlib import Path

import pytest

# Every release file: the exe, the help file, the zip and the installer of each build, the Debian
# package of the 64-bit one and the web page's zip.
RELEASE_FILES = [f"build/{build}/{name}" for build in ("win64", "win32") for name in (
    "ui/morvandel.exe", "help/morvandel-help.chm", "packages/*.zip", "packages/*.exe")] + [
    "build/win64/packages/*.deb", "build/web/*-web.zip"]


@pytest.fixture(scope="module")
def builds():
    if not {"REPRODUCIBLE_FIRST", "REPRODUCIBLE_SECOND"} <= os.environ.keys():
        pytest.fail("no builds to compare: run tools/developer/check-reproducible.sh")
    return Path(os.environ["REPRODUCIBLE_FIRST"]), Path(os.environ["REPRODUCIBLE_SECOND"])


def explain(first, second):
    """diffoscope's first lines on the two files, where it is installed."""
    if not shutil.which("diffoscope"):
        return ""
    report = Path(os.environ.get("REPRODUCIBLE_REPORTS", second.parent)) / (
        str(second.relative_to(os.environ["REPRODUCIBLE_SECOND"])).replace("/", "_") + ".diffoscope.txt")
    subprocess.run(["diffoscope", "--text", report, first, second], capture_output=True)
    return "".join(report.read_text(errors="replace").splitlines(True)[:30]) + f"\n(the whole report: {report})"


@pytest.mark.parametrize("pattern", RELEASE_FILES)
def test_a_release_file_is_the_same_bytes(builds, pattern):
    first, second = builds
    made = sorted(second.glob(pattern))
    assert len(made) == 1, f"the second build made {len(made)} files {pattern}, not one"
    kept = first / made[0].relative_to(second)
    assert kept.is_file(), f"{kept} is missing from the first build"
    assert filecmp.cmp(kept, made[0], shallow=False), f"{made[0].relative_to(second)} differs\n{explain(kept, made[0])}"


def test_no_release_file_goes_uncompared(builds):
    _, second = builds
    compared = {path for pattern in RELEASE_FILES for path in second.glob(pattern)}
    packed = {path for suffix in ("zip", "exe", "deb") for path in second.glob(f"build/*/packages/*.{suffix}")}
    packed |= set(second.glob("build/web/*.zip"))
    assert packed <= compared, f"release files no case compares: {sorted(packed - compared)}"

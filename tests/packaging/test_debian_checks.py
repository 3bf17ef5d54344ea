"""The Debian package passes Debian's own tools: its menu entry (desktop-file-validate), its AppStream
metadata (appstreamcli, without the network) and the whole package (lintian: no errors, no warnings).
The package is the 64-bit build's (build/win64/packages/), or the file MORVANDEL_DEB names."""

import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


@pytest.fixture(scope="module")
def deb():
    if "MORVANDEL_DEB" in os.environ:
        return Path(os.environ["MORVANDEL_DEB"])
    made = sorted((ROOT / "build/win64/packages").glob("morvandel-plus_*_amd64.deb"))
    assert len(made) == 1, f"{len(made)} Debian packages in build/win64/packages, not one: build the deb target"
    return made[0]


@pytest.fixture(scope="module")
def unpacked(deb, tmp_path_factory):
    tree = tmp_path_factory.mktemp("deb")
    subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
    return tree


def one(tree, pattern):
    found = sorted(tree.glob(pattern))
    assert len(found) == 1, f"{len(found)} files {pattern} in the package, not one"
    return found[0]


def passes(command):
    """Runs a checking tool; its objections are the assertion's message."""
    result = subprocess.run(command, capture_output=True, text=True)
    # lintian warns that it runs as root; its verdict is in its exit code and the tags it prints.
    said = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                     if "running with root privileges" not in line)
    assert result.returncode == 0, f"{command[0]} objects:\n{said}"


def test_the_menu_entry_is_valid(unpacked):
    passes(["desktop-file-validate", one(unpacked, "usr/share/applications/*.desktop")])


def test_the_appstream_metadata_is_valid(unpacked):
    passes(["appstreamcli", "validate", "--no-net", "--pedantic", one(unpacked, "usr/share/metainfo/*.metainfo.xml")])


def test_lintian_finds_no_error_and_no_warning(deb):
    passes(["lintian", "--fail-on", "error,warning", "--pedantic", deb])

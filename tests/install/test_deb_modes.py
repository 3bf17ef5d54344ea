"""The Debian package's files have fixed modes whatever the builder's umask: packaging/linux/make-deb.sh
run under umask 077 and 002 with stand-ins for the exe and the help file; every folder and the
launcher and the help opener (open-help) 755, every other file 644."""
import subprocess

import pytest

from install_kit import ROOT

PACKAGING = ROOT / "packaging/linux"
PROGRAMS = {"./usr/games/morvandel-plus", "./usr/lib/morvandel-plus/open-help"}


def wanted_mode(kind, name):
    if kind == "d":
        return "drwxr-xr-x"
    return "-rwxr-xr-x" if name in PROGRAMS else "-rw-r--r--"


@pytest.mark.parametrize("umask", ["077", "002"])
def test_the_package_entries_have_fixed_modes(tmp_path, umask):
    (tmp_path / "morvandel.exe").write_text("stand-in exe\n")
    (tmp_path / "morvandel-help.chm").write_text("stand-in help\n")
    version = subprocess.run(["dpkg-parsechangelog", "-l", PACKAGING / "changelog", "-SVersion"],
                             capture_output=True, text=True, check=True).stdout.strip()
    out = tmp_path / "out"
    out.mkdir()
    made = subprocess.run(["bash", "-c", f'umask {umask} && exec bash "$@"', "make-deb", PACKAGING / "make-deb.sh",
                           tmp_path / "morvandel.exe", tmp_path / "morvandel-help.chm", version, "1700000000", out],
                          capture_output=True, text=True)
    assert made.returncode == 0, made.stdout + made.stderr
    (deb,) = out.glob("*.deb")
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout.splitlines()
    entries = [(line.split()[0], line.split()[5]) for line in listing]
    assert len(entries) > 10
    wrong = [f"{mode} {name} (not {wanted_mode(mode[0], name)})" for mode, name in entries
             if mode != wanted_mode(mode[0], name)]
    assert wrong == []
    assert PROGRAMS <= {name for _, name in entries}

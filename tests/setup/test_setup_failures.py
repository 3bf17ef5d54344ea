"""tools/setup.sh where something is in its way, at each point it can fail: what it can check is
checked before anything is changed (it stops and says that nothing was changed); a failure after a
change, through its own check or a failing command, ends with what it changed so far and the lines
that undo it, the same lines it printed beside each change as it made it, and those lines, run as
printed, give back the world it found."""
import os
import re

import pytest

from setup_world import STAND_INS, undo_lines_as_made, undo_lines_of_report

CLEAN_SOURCES = ["debian"]

# name: the world (see World), a pattern of why it stops, and whether it changed something first.
CASES = {
    "no root and no sudo": (dict(), "run it as root, or install sudo", False),
    "sudo refuses": (dict(flags=["sudo-refuses"]), "sudo did not let setup run a command as root", False),
    "apt or dpkg at work": (dict(), r"apt or dpkg is at work \(it holds .*/lock-frontend \(process 4242\)\)", False),
    "apt-get update fails before any change": (dict(flags=["update-fails-always"]), "Could not resolve", False),
    "a package apt does not know": (dict(unknown=["xdotool"]), "apt knows no package xdotool", False),
    "a handler of another's with another emulator, before qemu is installed": (
        dict(handlers=["qemu-i386:/usr/bin/qemu-i386-static"]), "does not replace a handler it did not register", False),
    "a backports source there that offers no qemu 10": (
        dict(qemu_offered="1:8.0+dfsg-1~bpo12+1", backports_there=True), "is there, but no source offers qemu-user 10.0", False),
    "apt-get update fails once i386 is added": (
        dict(architectures=(), flags=["update-fails-with-i386"]), "Could not resolve", True),
    "an i386 package apt does not know once i386 is added": (
        dict(architectures=(), missing=("xdotool", "wine32:i386"), unknown=["wine32:i386"]), r"apt knows no package wine32:i386", True),
    "apt-get install refuses to remove a package": (dict(install_fails=["xdotool"]), "remove is disabled", True),
    "apt-get update fails with the new backports source": (dict(flags=["update-fails"]), "so setup removed it again", True),
    "the qemu-user install fails": (dict(install_fails=["qemu-user"]), "remove is disabled", True),
    "32-bit programs still do not run through the handler": (
        dict(flags=["handler-fails"], mounted=False), "still do not run through /usr/bin/qemu-i386", True),
}


def path_without_sudo(folder):
    """A PATH of the stand-ins and every program on this PATH but sudo."""
    folder.mkdir()
    for directory in [STAND_INS] + os.environ["PATH"].split(":"):
        for name in os.listdir(directory) if os.path.isdir(directory) else []:
            if name != "sudo" and not (folder / name).exists():
                (folder / name).symlink_to(os.path.join(directory, name))
    return str(folder)


@pytest.mark.parametrize("name", CASES)
def test_setup_says_what_it_changed_when_it_stops(make_world, tmp_path, name):
    how, why, changes_first = CASES[name]
    how = dict(how)
    backports_there = how.pop("backports_there", False)
    world = make_world(**how)
    if backports_there:  # another setup's, written a moment ago
        world.write("sources/morvandel-backports.sources", "Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm-backports\nComponents: main\n")
    if name == "apt or dpkg at work":
        world.hold_apt_lock()
    found = world.snapshot()
    code, out = world.run(path_without_sudo(tmp_path / "bin") if name == "no root and no sudo" else None)

    assert code != 0, out
    assert re.search(why, out), out
    report = undo_lines_of_report(out)
    if not changes_first:
        assert "nothing was changed" in out and report is None, out
        assert world.snapshot() == found, "it changed something before it stopped"
        return
    assert report, f"no word of what it changed: {out}"
    made = undo_lines_as_made(out)
    assert report == [line for line in reversed(made) if line in report], "the report has undo lines not printed with a change"
    world.undo(report)
    assert world.snapshot() == found, f"its undo lines leave the world changed: {report}"

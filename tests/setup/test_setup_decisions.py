"""The decisions of tools/setup.sh against worlds of stand-ins: one table of cases, each run once and
checked (exit code, what it said, every apt-get install, the backports source, binfmt_misc), and,
where it succeeded, run again: the second run changes nothing and says so. Then the undo lines it
printed beside its changes, run in reverse, give back the world it found."""
import re

import pytest

from setup_world import SIGNED_BY, undo_lines_as_made

# name: the world (see World), the exit code, what it ran that changes the machine ("nothing ran": not
# a command of the stand-ins; "nothing changed": nothing but apt-get update; "xdotool": at least the
# missing xdotool installed), the end of the qemu-user install line (None: no qemu install), the
# backports source it leaves ("written", "removed" or "gone": none left, None: none there), whether it registers its own handler, and a
# pattern of what it says.
# What setup runs only to read.
READS = re.compile(r"apt-cache |apt-get (update|indextargets)")

CASES = {
    "runs natively": (
        dict(kernel="i386"), 0, "xdotool", None, None, False,
        r"runs 32-bit x86 programs itself: no emulator needed, binfmt_misc left as it is"),
    "runs natively, a qemu handler there from before": (
        dict(kernel="i386", qemu="1:10.0.2", handlers=["qemu-i386:/usr/bin/qemu-i386"]), 0, "xdotool", None, None, False,
        r"handler qemu-i386 still hands them to /usr/bin/qemu-i386, not needed on this kernel; remove it: echo -1 . sudo tee .*/qemu-i386$"),
    "emulated: backports of Debian's archive, not the vendor's that comes first": (
        dict(sources=["vendor", "debian"]), 0, "xdotool", "--no-remove -t bookworm-backports qemu-user", "written", True,
        r"undo: echo -1 . sudo tee .*/morvandel-i386$"),
    "i386 added for the 32-bit Wine, which brings a library along": (
        dict(kernel="i386", architectures=(), missing=("xdotool", "wine32:i386")), 0, "xdotool", None, None, False,
        r"undo: .*sudo dpkg --remove-architecture i386$"),
    "noexec temporary folder, on a kernel that runs 32-bit code": (
        dict(kernel="i386", noexec="tmp"), 0, "xdotool", None, None, False,
        r"runs 32-bit x86 programs itself"),
    "noexec probe folder: could not even try, stops": (
        dict(noexec="probe"), 1, "nothing ran", None, None, False,
        r"could not even try a 32-bit test program .*Permission denied"),
    "backports already configured with Signed-By": (
        dict(sources=["debian", "backports"]), 0, "xdotool", "--no-remove -t bookworm-backports qemu-user", None, True,
        r"registered /usr/bin/qemu-i386 with binfmt_misc as morvandel-i386"),
    "the owner's backports added after setup's: setup's goes": (
        dict(qemu="1:10.0.2", sources=["debian", "backports-list"], setups_backports=True), 0, "xdotool", None, "gone", True,
        r"removed .*morvandel-backports.sources: the owner's backports source .*owner-backports.list serves instead; undo: "),
    "apt-get update fails with the new source": (
        dict(flags=["update-fails"]), 1, "xdotool", None, "removed", False,
        r"apt-get update failed with .* so setup removed it again"),
    "a handler of another's with another emulator": (
        dict(qemu="1:10.0.2", handlers=["qemu-i386:/usr/bin/qemu-i386-static"]), 1, "nothing changed", None, None, False,
        r"does not replace a handler it did not register"),
    "a handler of another's with qemu 10": (
        dict(qemu="1:10.0.2", handlers=["qemu-i386:/usr/bin/qemu-i386"]), 0, "xdotool", None, None, False,
        r"qemu-i386 \(/usr/bin/qemu-i386\), which setup did not register: left as it is"),
}


@pytest.mark.parametrize("name", CASES)
def test_setup_decides_from_what_it_finds(make_world, name):
    how, rc, changes, install, backports, registers, says = CASES[name]
    world = make_world(**how)
    found = world.snapshot()
    binfmt_before = found[0]
    code, out = world.run()
    log = world.log()
    installs = re.findall(r"^apt-get install .*$", log, re.M)

    assert code == rc, out
    assert re.search(says, out, re.M), out
    assert all("--no-remove" in line for line in installs), "apt may remove a package of the machine's"
    if changes == "nothing ran":
        assert log == "", "it ran something though it could not tell what the kernel runs"
    elif changes == "nothing changed":
        assert [line for line in log.splitlines() if not READS.match(line)] == [], "it changed something before it stopped"
        assert "nothing was changed" in out
    else:
        assert any(re.search(r" --no-remove( \S+)* xdotool( |$)", line) for line in installs), "the missing xdotool was not installed"
    qemu_installs = [line for line in installs if line.endswith(" qemu-user")]
    if install is None:
        assert qemu_installs == []
    else:
        assert qemu_installs and qemu_installs[-1].endswith(install)
    if backports == "written":
        text = world.backports_file.read_text()
        assert "URIs: http://deb.debian.org/debian/\n" in text, "not Debian's archive"
        assert "Suites: bookworm-backports\n" in text and SIGNED_BY + "\n" in text
        assert f"undo: sudo rm {world.backports_file} && sudo apt-get update" in out
    else:
        assert not world.backports_file.exists()
    if registers:
        registered = re.findall(r"^binfmt register (.*)$", log, re.M)
        assert len(registered) == 1, registered
        assert registered[0].startswith(r":morvandel-i386:M::\x7fELF") and registered[0].endswith(":/usr/bin/qemu-i386:F")
        assert len(re.findall(r"^setup: registered .* with binfmt_misc", out, re.M)) == 1
    else:
        assert world.snapshot()[0] == binfmt_before, "binfmt_misc was changed"
    if code != 0:
        return

    # The second run: nothing to do, and it says so.
    done = world.snapshot()
    code, again = world.run()
    assert code == 0, again
    assert world.snapshot() == done, "the second run changed something"
    assert not re.search(r"^apt-get (update|install)", world.log(), re.M), world.log()
    assert re.search(r"^setup: nothing changed", again, re.M), again

    # Undone, newest first, the world is as setup found it.
    world.undo(reversed(undo_lines_as_made(out)))
    assert world.snapshot() == found

"""Two setups at once in one world of stand-ins: the second waits, changing nothing, until the first
has ended, then finds everything done. The first is held inside its qemu-user install, after it
wrote its backports source, which the second must leave in place."""
import contextlib
import os
import re
import select
import signal
import stat
import time

import pytest


def wait_for(condition, seconds=30):
    end = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < end, "timed out"
        time.sleep(0.05)


@pytest.fixture
def setups():
    """The setups a test starts; any still running at its end is ended with its stand-ins."""
    started = []
    yield started
    for process in started:
        if process.poll() is None:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def test_a_second_setup_waits_for_the_first_and_changes_nothing(make_world, setups):
    world = make_world()
    world.write("hold-install", "qemu-user")
    first = world.start()
    setups.append(first)
    wait_for(lambda: (world.folder / "install-started").exists() or first.poll() is not None)
    assert first.poll() is None, first.stdout.read()
    log, found = world.log(), world.snapshot()
    assert world.backports_file.exists()

    second = world.start(fresh_log=False)
    setups.append(second)
    ready, _, _ = select.select([second.stdout], [], [], 30)
    line = second.stdout.readline() if ready else ""
    assert "another setup is running" in line, line + second.stdout.read() if second.poll() is not None else line
    assert second.poll() is None and world.log() == log and world.snapshot() == found

    world.write("hold-install", "")
    first_out, _ = first.communicate(timeout=60)
    second_out, _ = second.communicate(timeout=60)
    assert first.returncode == 0, first_out
    assert second.returncode == 0 and re.search(r"^setup: nothing changed", second_out, re.M), second_out
    assert len(re.findall(r"^apt-get install .*qemu-user$", world.log(), re.M)) == 1
    assert world.backports_file.exists()


# A lock another may have planted or may hold, each in place of setup's own: setup must stop at once,
# saying so, and touch nothing (a FIFO would hang it, another user's file would stop every setup).
def a_fifo(world):
    os.mkfifo(world.folder / "setup.lock")


def a_link(world):
    (world.folder / "root-file").write_text("root's\n")
    (world.folder / "setup.lock").symlink_to(world.folder / "root-file")


def another_users_file(world):
    os.chown(world.folder / "setup.lock", 65534, 65534)


def a_file_any_user_may_open(world):
    os.chmod(world.folder / "setup.lock", 0o644)


def a_folder_any_user_may_write(world):
    os.chmod(world.folder, 0o1777)


PLANTED = [a_fifo, a_link, another_users_file, a_file_any_user_may_open, a_folder_any_user_may_write]


@pytest.mark.parametrize("plant", PLANTED, ids=lambda plant: plant.__name__.replace("_", " "))
def test_a_lock_another_may_plant_or_hold_is_refused(make_world, plant):
    world = make_world()
    lock = world.folder / "setup.lock"
    lock.unlink()
    world.write("setup.lock", "")
    lock.chmod(0o600)
    if plant in (a_fifo, a_link):
        lock.unlink()
    plant(world)
    found = world.snapshot()
    code, out = world.run()
    assert code != 0 and re.search(r"setup's lock .* (not a plain file of root's alone|only root may write)", out), out
    assert "nothing was changed" in out and world.log() == "" and world.snapshot() == found, out


def test_a_missing_lock_is_made_root_s_alone(make_world):
    world = make_world(missing=())
    (world.folder / "setup.lock").unlink()
    code, out = world.run()
    assert code == 0 and "making its lock" in out, out
    info = os.lstat(world.folder / "setup.lock")
    assert stat.S_ISREG(info.st_mode) and info.st_uid == 0 and stat.S_IMODE(info.st_mode) == 0o600

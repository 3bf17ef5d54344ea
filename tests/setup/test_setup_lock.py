"""Two setups at once in one world of stand-ins: the second waits, changing nothing, until the first
has ended, then finds everything done. The first is held inside its qemu-user install, after it
wrote its backports source, which the second must leave in place."""
import contextlib
import os
import re
import select
import signal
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

"""The run's private servers keep to themselves and are cleaned up after a killed run: the sound
server's socket is a short path inside the run's folder (mode 700, the socket 600) whatever TMPDIR
is, and two runs never share one server; the display number comes through a pipe, no file; a run
killed with SIGKILL leaves Xvfb, the sound server and the prefix's wineserver, and the next run's
start stops exactly those (a process the dead run's pid file names that is not its own is left). A cold
start stops the prefix's wineserver only for a run that uses the prefix alone, and keeps it warm again
after. On the private display the pointer is parked in the corner, at once where it is already."""
import ctypes
import json
import os
import signal
import stat
import subprocess
import sys
import textwrap
import time

import pytest
from morvandel_drive import DRIVE_DIR, services, wine
from morvandel_drive.game import park_pointer, shell_values, xdotool

pytestmark = pytest.mark.only_64  # the same code for either build: checked in the 64-bit run


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open(f"/proc/{pid}/stat") as f:
        return f.read().split(") ")[1][0] != "Z"


@pytest.fixture
def registry(tmp_path):
    return str(tmp_path / "runs")


@pytest.fixture
def runs(registry):
    """Runs of the test, closed at its end."""
    made = []

    def make():
        made.append(services.Run(registry))
        return made[-1]

    yield make
    for run in made:
        run.close()


def answers(run):
    return subprocess.run(["pactl", "info"], env=dict(os.environ, **run.environment), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)


def test_the_sound_server_socket_is_short_and_private_under_a_long_tmpdir(tmp_path, monkeypatch, runs):
    long_tmpdir = tmp_path / ("t" * 60) / ("u" * 60)
    long_tmpdir.mkdir(parents=True)
    monkeypatch.setenv("TMPDIR", str(long_tmpdir))
    first, second = runs(), runs()
    for run in (first, second):
        services.start_sound_server(run)
    sockets = [run.environment["PULSE_SERVER"][len("unix:"):] for run in (first, second)]
    for run, socket in zip((first, second), sockets):
        assert len(socket) <= services.SUN_PATH and socket.startswith(run.folder + "/"), socket
        assert stat.S_IMODE(os.stat(run.folder).st_mode) == 0o700
        assert stat.S_IMODE(os.stat(socket).st_mode) == 0o600
        assert stat.S_ISSOCK(os.stat(socket).st_mode)
    assert sockets[0] != sockets[1]
    # Each run's clients reach its own server: each server reports the other's socket as no client.
    for run, socket in zip((first, second), sockets):
        info = answers(run)
        assert info.returncode == 0 and "morvandel" in info.stdout


STAND_IN_XVFB = """#!/bin/bash
# Xvfb's stand-in: notes how the display number is passed (fd N after -displayfd), then answers.
n=$2
target=$(readlink /proc/$$/fd/$n)
mode=$( [ -e "$target" ] && stat -L -c %a "$target" )
echo "$target ${mode:-none}" >"$XVFB_NOTE"
echo 99 >&$n
exec sleep 60
"""


def test_the_display_number_comes_through_no_file_another_user_can_open(tmp_path, monkeypatch, runs):
    stand_ins = tmp_path / "bin"
    stand_ins.mkdir()
    (stand_ins / "Xvfb").write_text(STAND_IN_XVFB)
    (stand_ins / "Xvfb").chmod(0o755)
    note = tmp_path / "note"
    monkeypatch.setenv("PATH", f"{stand_ins}:{os.environ['PATH']}")
    monkeypatch.setenv("XVFB_NOTE", str(note))
    monkeypatch.setattr(os, "umask", os.umask)  # restored as it was
    old = os.umask(0o022)
    try:
        assert services.start_display(runs()) == ":99"
    finally:
        os.umask(old)
    target, mode = note.read_text().split()
    assert target.startswith("pipe:") or mode == "600", f"the display number went through {target}, mode {mode}"


CHILD = textwrap.dedent("""
    import json, os, subprocess, time
    from morvandel_drive import services, wine
    run = services.Run({registry!r})
    services.start_display(run)
    os.environ.update(run.environment)
    services.start_sound_server(run)
    keep = lambda prefix: subprocess.run([wine.wineserver(), "-p"], env=dict(os.environ, WINEPREFIX=prefix))
    use = services.PrefixUse({prefix!r}, keep=keep)
    print(json.dumps({{kind: p.pid for kind, p in run.servers}} | {{"wineserver": wine.wineserver_pid({prefix!r})}}), flush=True)
    time.sleep(600)
""")


def test_a_run_killed_with_sigkill_is_cleaned_up_by_the_next_runs_start(tmp_path, registry, runs):
    prefix = tmp_path / "prefix"
    prefix.mkdir()
    (prefix / ".morvandel-ready").touch()  # no Wine set-up: only its server is wanted
    strangers = []
    try:
        child = subprocess.Popen([sys.executable, "-c", CHILD.format(registry=registry, prefix=str(prefix))],
                                 stdout=subprocess.PIPE, text=True, env=dict(os.environ, PYTHONPATH=DRIVE_DIR))
        pids = json.loads(child.stdout.readline())
        child.send_signal(signal.SIGKILL)
        child.wait()
        assert all(alive(pid) for pid in pids.values()), f"the killed run's servers should outlive it: {pids}"
        # A process that a dead run's pid file names but that is not that run's server stays: a
        # stranger's sleep under the Xvfb pid, and a real Xvfb started without that run's folder.
        strangers = [subprocess.Popen(["sleep", "600"]), subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp"],
                                                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        for n, stranger in enumerate(strangers):
            folder = tmp_path / f"dead{n}"
            folder.mkdir()
            (folder / "xvfb.pid").write_text(f"{stranger.pid}\n")
            os.makedirs(registry, exist_ok=True)
            with open(os.path.join(registry, f"dead{n}.run"), "w") as f:
                f.write(f"{folder}\n")
        run = runs()
        use = services.PrefixUse(str(prefix), keep=lambda p: None)
        use.close()
        assert sorted(run.left_behind) == sorted([f"xvfb {pids['xvfb']}", f"pulseaudio {pids['pulseaudio']}"])
        assert use.left_behind == pids["wineserver"]
        assert not any(alive(pid) for pid in pids.values()), f"left running after the next start: {pids}"
        assert all(stranger.poll() is None for stranger in strangers), "a process not of the dead run was stopped"
        assert os.listdir(registry) == [os.path.basename(run.entry)]
    finally:
        for stranger in strangers:
            stranger.kill()
            stranger.wait()
        subprocess.run([wine.wineserver(), "-k"], env=dict(os.environ, WINEPREFIX=str(prefix)), stderr=subprocess.DEVNULL)


def test_a_cold_start_only_for_a_run_alone_in_the_prefix_and_warm_again_after(tmp_path):
    prefix = str(tmp_path / "prefix")
    os.mkdir(prefix)
    open(os.path.join(prefix, ".morvandel-ready"), "w").close()  # no Wine set-up: only its server is wanted
    env = dict(os.environ, WINEPREFIX=prefix)

    def keep(where):
        subprocess.run([wine.wineserver(), "-p"], env=env)

    def first():
        """A cold start's program: no server before it, one (not kept) started by it."""
        before = wine.wineserver_pid(prefix)
        subprocess.run([wine.wineserver()], env=env)  # lingers 3 s once idle, as after a program
        return before, wine.wineserver_pid(prefix)

    use = services.PrefixUse(prefix, keep=keep)
    try:
        warm = wine.wineserver_pid(prefix)
        assert warm, "the run keeps a wineserver"
        before, during = use.cold(first)
        assert before is None and during and during != warm
        time.sleep(4)  # the cold start's own server would have gone by now
        again = wine.wineserver_pid(prefix)
        assert again, "after the cold start the prefix is kept warm again"
        other = services.PrefixUse(prefix, keep=keep)
        try:
            with pytest.raises(RuntimeError, match="another run uses"):
                use.cold(lambda: pytest.fail("a cold start while another run uses the prefix"))
            assert wine.wineserver_pid(prefix) == again
        finally:
            other.close()
    finally:
        use.close()
        gone = wine.wineserver_pid(prefix) is None
        subprocess.run([wine.wineserver(), "-k"], env=env, stderr=subprocess.DEVNULL)
    assert gone, "the server kept after the cold start is the run's: its end stops it"


def test_the_pointer_is_parked_at_once_where_it_is_already(runs, monkeypatch):
    run = runs()
    services.start_display(run)
    for name in ("DISPLAY", "XAUTHORITY"):
        monkeypatch.setenv(name, run.environment[name])
    # A client that stays: Xvfb resets, and puts the pointer back in the middle, when its last one goes.
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    holder = x11.XOpenDisplay(None)
    assert holder, "cannot open the private display"
    try:
        xdotool("mousemove", "--sync", 300, 200)
        park_pointer()
        assert (shell_values("getmouselocation")["X"], shell_values("getmouselocation")["Y"]) == (0, 0)
        begun = time.monotonic()
        park_pointer()  # a move to where it is would wait some 15 s for a motion that never comes
        assert time.monotonic() - begun < 5
    finally:
        x11.XCloseDisplay(ctypes.c_void_p(holder))


def x_client(env, user=None):
    """xdpyinfo on the display of ENV (as USER): (exit code, what it said)."""
    command = ["xdpyinfo"] if user is None else ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups", "xdpyinfo"]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def test_the_display_lets_in_only_clients_with_the_runs_cookie(tmp_path, runs):
    run = runs()
    display = services.start_display(run)
    cookie = run.environment["XAUTHORITY"]
    assert os.path.dirname(cookie) == run.folder and stat.S_IMODE(os.stat(cookie).st_mode) == 0o600
    home = tmp_path / "home"
    home.mkdir(mode=0o755)
    wrong = tmp_path / "wrong"
    services.write_cookie(str(wrong))
    bare = {"PATH": os.environ["PATH"], "HOME": str(home), "DISPLAY": display}
    code, said = x_client(dict(bare, **run.environment))
    assert code == 0 and display in said, said  # the display answers its own clients
    # (who, environment): each is refused.
    strangers = {
        "no cookie": (None, bare),
        "another cookie": (None, dict(bare, XAUTHORITY=str(wrong))),
        "another user": (65534, bare),
    }
    for name, (user, env) in strangers.items():
        code, said = x_client(env, user)
        assert code != 0 and "unable to open display" in said, f"{name}: {said}"


def test_every_client_of_a_private_run_gets_the_cookie():
    with services.private(sound=False) as (run, _):
        assert os.environ["XAUTHORITY"] == run.environment["XAUTHORITY"]
        # The driver's own clients, as they are started.
        assert "X" in shell_values("getmouselocation")
        assert subprocess.run(["import", "-window", "root", "-crop", "8x8+0+0", "png:-"], capture_output=True).returncode == 0


def marked(folder, names=None):
    """FOLDER made as a run's folder, its mark naming NAMES (itself by default)."""
    folder.mkdir(mode=0o700)
    (folder / services.MARK).write_text(f"{names or folder}\n")
    (folder / "keep").write_text("someone's\n")
    return folder


def dead_run(registry):
    """A run that ended without its teardown (its mark's lock let go, as at a SIGKILL)."""
    run = services.Run(registry)
    run._lock.close()
    return run


# What a registry file may name that is no dead run's folder of this user: each stays as it is.
NOT_DEAD_RUNS = {
    "a folder without the mark": lambda base, live: (base / "mvd.nomark").mkdir(mode=0o700) or base / "mvd.nomark",
    "a mark that names another folder": lambda base, live: marked(base / "mvd.other", base / "mvd.elsewhere"),
    "a folder not named as a run's": lambda base, live: marked(base / "build"),
    "a link to a run's folder": lambda base, live: (base / "mvd.link").symlink_to(marked(base / "mvd.target")) or base / "mvd.link",
    "another user's folder": lambda base, live: os.chown(marked(base / "mvd.theirs"), 65534, 65534) or base / "mvd.theirs",
    "a live run's folder (its entry copied with build/)": lambda base, live: live.folder,
}


def test_the_cleanup_removes_only_dead_runs_folders_of_its_own(tmp_path, registry, runs):
    live = runs()
    base = tmp_path / "base"
    base.mkdir()
    for name, make in NOT_DEAD_RUNS.items():
        folder = make(base, live)
        os.makedirs(registry, exist_ok=True)
        with open(os.path.join(registry, os.path.basename(folder) + ".run"), "w") as f:
            f.write(f"{folder}\n")
        before = sorted(os.listdir(folder))
        dead = dead_run(str(tmp_path / "dead-runs"))
        with open(os.path.join(registry, os.path.basename(dead.entry)), "w") as f:
            f.write(f"{dead.folder}\n")
        services.sweep(registry)
        assert not os.path.exists(dead.folder), f"{name}: the dead run's folder stays"  # the sweep ran
        assert os.path.isdir(folder) and sorted(os.listdir(folder)) == before, f"{name}: {folder} was changed"
    assert os.path.isdir(live.folder) and os.path.exists(live.entry)


def test_a_relative_tmpdir_is_made_absolute_for_every_server(tmp_path, monkeypatch, runs):
    monkeypatch.chdir(tmp_path)
    name = f"relative-{os.getpid()}"
    (tmp_path / name).mkdir()
    monkeypatch.setenv("TMPDIR", name)
    run = runs()
    assert run.environment["TMPDIR"] == str(tmp_path / name) and run.folder.startswith(str(tmp_path / name) + "/")
    services.start_sound_server(run)
    assert answers(run).returncode == 0
    for kind, process in run.servers:
        with open(f"/proc/{process.pid}/environ", "rb") as f:
            assert f"TMPDIR={tmp_path / name}".encode() in f.read().split(b"\0"), kind
    assert not os.path.exists("/" + name), "a server made a folder at the root"

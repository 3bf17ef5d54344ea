"""The servers of one test run: a private X display (Xvfb), a private sound server (PulseAudio with
one null sink) and the use of the project's Wine prefix, kept warm by its wineserver.

Everything lives in a short private folder of the run (mode 700; the sound server's socket is a
path the kernel can take, however long TMPDIR is), among it the display's authorisation cookie, which
every client of the run gets through XAUTHORITY. The folder carries a mark, a file that names the
folder and that the run holds locked while it lives; a registry file names the folder. A run killed
with SIGKILL leaves its servers behind; the next run's start takes the lock of the mark in every
folder the registry names and, where it can (the run is dead) and the folder is a run's of this user
by its name and mark, stops the servers that run noted, each only when it is still that program and
carries that run's folder in its environment, and removes the folder. A registry file copied with
build/ names a live run's folder, whose lock is held: left alone."""
import contextlib
import fcntl
import glob
import os
import select
import shutil
import signal
import stat
import subprocess
import tempfile
import time

from . import ROOT, wine

REGISTRY = os.environ.get("MORVANDEL_RUN_REGISTRY") or os.path.join(ROOT, "build", "test-runs")
FOLDER_VARIABLE = "MORVANDEL_RUN_FOLDER"
SOCKET_NAME = "pulse/native"
SUN_PATH = 107  # the longest path a Unix socket takes (108 bytes with its terminating zero)
FOLDER_PREFIX = "mvd."
SHORT_FOLDER = len(f"/{FOLDER_PREFIX}XXXXXXXX/") + len(SOCKET_NAME)
MARK = "morvandel-run"  # a run folder's mark: its own path, locked while the run lives
XAUTHORITY = "xauthority"


def private_base():
    """Where run folders go: TMPDIR (absolute) when a socket path under it fits, else /tmp."""
    base = os.path.abspath(os.environ.get("TMPDIR") or "/tmp")
    return base if len(base) + SHORT_FOLDER <= SUN_PATH else "/tmp"


def _pid_file_value(path):
    try:
        with open(path) as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None


def carries_folder(pid, program, folder):
    """PID is still PROGRAM (its executable) and was started by the run of FOLDER (its environment)."""
    try:
        if os.path.realpath(f"/proc/{pid}/exe") != os.path.realpath(program):
            return False
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"{FOLDER_VARIABLE}={folder}".encode() in f.read().split(b"\0")
    except OSError:
        return False


def stop_process(pid, seconds=5.0):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def _dead_run_folder(entry):
    """The folder a registry file ENTRY names, with its mark open and locked, when it is a dead run's
    folder of this user: named as the entry is, a real folder of ours (no link) carrying its mark,
    which names it, and no live run holds. Otherwise (None, None)."""
    with open(entry) as f:
        folder = f.read().strip()
    name = os.path.basename(entry)[:-len(".run")]
    if not (name.startswith(FOLDER_PREFIX) and os.path.isabs(folder) and os.path.basename(folder) == name):
        return None, None
    try:
        info = os.lstat(folder)
        mark = os.open(os.path.join(folder, MARK), os.O_RDONLY | os.O_NOFOLLOW)
    except OSError:
        return None, None
    try:
        if stat.S_ISDIR(info.st_mode) and info.st_uid == os.getuid() and os.fstat(mark).st_uid == os.getuid():
            fcntl.flock(mark, fcntl.LOCK_EX | fcntl.LOCK_NB)
            if os.read(mark, 4096).decode(errors="replace").strip() == folder:
                return folder, mark
    except BlockingIOError:
        return "live", None
    except OSError:
        pass
    os.close(mark)
    return None, None


def sweep(registry=REGISTRY):
    """Stops what dead runs left: every folder a registry file names whose mark's lock can be taken
    is a run that ended without its teardown. Returns "KIND PID" of each process stopped."""
    stopped = []
    for entry in sorted(glob.glob(os.path.join(registry, "*.run"))):
        try:
            folder, mark = _dead_run_folder(entry)
        except OSError:
            continue  # gone meanwhile: another run's start swept it
        if folder == "live":
            continue
        if folder:
            try:
                for pid_file in sorted(glob.glob(os.path.join(folder, "*.pid"))):
                    kind = os.path.basename(pid_file)[:-4]
                    pid = _pid_file_value(pid_file)
                    program = PROGRAMS.get(kind)
                    if pid and program and carries_folder(pid, shutil.which(program) or program, folder):
                        stop_process(pid)
                        stopped.append(f"{kind} {pid}")
                shutil.rmtree(folder, ignore_errors=True)
            finally:
                os.close(mark)
        with contextlib.suppress(FileNotFoundError):
            os.remove(entry)
    return stopped


PROGRAMS = {"xvfb": "Xvfb", "pulseaudio": "pulseaudio"}


class Run:
    """One run's private folder, its registry file (locked while the run lives) and the servers it
    started, stopped by close() in the reverse order."""

    def __init__(self, registry=REGISTRY):
        self.left_behind = sweep(registry)
        self.folder = tempfile.mkdtemp(prefix=FOLDER_PREFIX, dir=private_base())  # mode 700
        self._lock = open(os.path.join(self.folder, MARK), "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        self._lock.write(self.folder + "\n")
        self._lock.flush()
        os.makedirs(registry, exist_ok=True)
        self.entry = os.path.join(registry, os.path.basename(self.folder) + ".run")
        with open(self.entry, "w") as f:
            f.write(self.folder + "\n")
        self.servers = []  # (kind, Popen)
        # What every client of the run's servers needs; a relative TMPDIR would be taken from
        # whatever folder a server or client works in.
        self.environment = {"TMPDIR": os.path.abspath(os.environ["TMPDIR"])} if os.environ.get("TMPDIR") else {}

    def start(self, kind, command, **kwargs):
        """Starts a server of the run, notes its pid in KIND.pid and gives it the run's folder in
        its environment (how the next run knows it for this run's own)."""
        env = dict(kwargs.pop("env", os.environ), **{FOLDER_VARIABLE: self.folder})
        if "TMPDIR" in self.environment:
            env["TMPDIR"] = self.environment["TMPDIR"]
        process = subprocess.Popen(command, env=env, **kwargs)
        with open(os.path.join(self.folder, kind + ".pid"), "w") as f:
            f.write(f"{process.pid}\n")
        self.servers.append((kind, process))
        return process

    def close(self):
        for kind, process in reversed(self.servers):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.servers = []
        shutil.rmtree(self.folder, ignore_errors=True)
        if os.path.exists(self.entry):
            os.remove(self.entry)
        self._lock.close()


def write_cookie(path):
    """An X authority file of one entry, MIT-MAGIC-COOKIE-1 with 16 random bytes, that holds for any
    display (family FamilyWild, no display number), mode 600. Xvfb loads every cookie of its -auth file;
    a client picks the entry for its display, and this one fits whatever number the server picks."""
    def field(data):
        return len(data).to_bytes(2, "big") + data
    entry = (0xFFFF).to_bytes(2, "big") + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1") + field(os.urandom(16))
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
    with os.fdopen(descriptor, "wb") as f:
        f.write(entry)


def start_display(run, geometry=None):
    """A private Xvfb on a display number that the server picks itself, told through a pipe (no
    file another user could open first), that lets in only clients with the run's cookie (XAUTHORITY,
    in the run's folder). Returns the display name (":N")."""
    geometry = geometry or os.environ.get("MORVANDEL_SCREEN", "1280x1024x24")
    cookie = os.path.join(run.folder, XAUTHORITY)
    write_cookie(cookie)
    read_end, write_end = os.pipe()
    try:
        process = run.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", geometry,
                                     "-nolisten", "tcp", "-auth", cookie], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    finally:
        os.close(read_end)
    if not number.strip().isdigit() or process.poll() is not None:
        raise RuntimeError("Xvfb did not start")
    display = ":" + number.strip().decode()
    run.environment.update(DISPLAY=display, MORVANDEL_PRIVATE_DISPLAY=display, XAUTHORITY=cookie)
    return display


def start_sound_server(run):
    """A private PulseAudio with one null sink, "morvandel" (it plays into nothing; its monitor can
    be recorded). Its socket, cookie, state and client settings live in the run's folder; clients
    find it through the PULSE_* variables, and nothing spawns another (autospawn off). Without
    pulseaudio installed: None."""
    if not (shutil.which("pulseaudio") and shutil.which("pactl")):
        return None
    folder = os.path.join(run.folder, "pulse")
    os.mkdir(folder, 0o700)
    socket = os.path.join(run.folder, SOCKET_NAME)
    if len(socket) > SUN_PATH:
        raise RuntimeError(f"the sound server's socket path is too long for a Unix socket: {socket}")
    with open(os.path.join(folder, "client.conf"), "w") as f:
        f.write("autospawn = no\n")
    clients = {"PULSE_SERVER": "unix:" + socket, "PULSE_COOKIE": os.path.join(folder, "cookie"),
               "PULSE_CLIENTCONFIG": os.path.join(folder, "client.conf"),
               "PULSE_RUNTIME_PATH": os.path.join(folder, "runtime"),
               "PULSE_STATE_PATH": os.path.join(folder, "state"), "PULSE_SINK": "morvandel",
               "MORVANDEL_AUDIO_DIR": folder}
    # No X display and no D-Bus for the server: it would ask either for a session of the machine's.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XAUTHORITY")}
    env.update(clients, HOME=folder, XDG_RUNTIME_DIR=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
               DBUS_SESSION_BUS_ADDRESS="disabled:")
    with open(os.path.join(folder, "server.log"), "w") as log:
        process = run.start("pulseaudio", [
            "pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--system=no", "--exit-idle-time=-1",
            "--realtime=no", "--log-target=stderr", "--log-level=warning",
            "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
            "-L", "module-null-sink sink_name=morvandel rate=22050 channels=2"],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    answer = dict(os.environ, **clients)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and process.poll() is None:
        if subprocess.run(["pactl", "info"], env=answer, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            os.chmod(socket, 0o600)
            run.environment.update(clients)
            return folder
        time.sleep(0.1)
    raise RuntimeError(f"the private sound server did not start (see {folder}/server.log)")


class PrefixUse:
    """The run's use of the Wine prefix, which runs side by side share: each holds a shared lock on
    PREFIX.users while it lives; one that finds no wineserver starts it and notes its pid there; the
    last to end stops it if it is the one noted. A noted wineserver that still runs while no run
    holds the lock was left by a killed run: it is stopped at the start, with the games it kept."""

    def __init__(self, prefix=wine.PREFIX, keep=wine.keep_prefix):
        self.prefix = prefix
        self._keep = keep
        self.left_behind = None
        os.makedirs(os.path.dirname(prefix), exist_ok=True)
        self._users = open(prefix + ".users", "a+")
        self._guard = open(prefix + ".users.lock", "a")
        fcntl.flock(self._guard, fcntl.LOCK_EX)
        try:
            try:
                fcntl.flock(self._users, fcntl.LOCK_EX | fcntl.LOCK_NB)
                alone = True
            except BlockingIOError:
                alone = False
            if alone:
                noted = self._noted()
                if noted and wine.wineserver_pid(prefix) == noted:
                    wine.stop_prefix(prefix)
                    self.left_behind = noted
                self._note("")
            fcntl.flock(self._users, fcntl.LOCK_SH)
            wine.init_prefix(prefix)
            if wine.wineserver_pid(prefix) is None:
                keep(prefix)
                self._note(str(wine.wineserver_pid(prefix) or ""))
        finally:
            fcntl.flock(self._guard, fcntl.LOCK_UN)

    def cold(self, first):
        """Runs FIRST (a callable that starts a Wine program of the prefix and sees it end) as a cold
        start: with the prefix's wineserver, and so Wine's services and desktop, stopped before it;
        afterwards the server is waited out and started again, kept warm as before. Other runs wait
        meanwhile. Returns what FIRST returned, or raises RuntimeError when another run uses the
        prefix (its programs would go with the server)."""
        fcntl.flock(self._guard, fcntl.LOCK_EX)
        try:
            try:
                fcntl.flock(self._users, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                fcntl.flock(self._users, fcntl.LOCK_SH)  # a failed conversion let the shared lock go
                raise RuntimeError(f"another run uses the Wine prefix {self.prefix}: no cold start")
            fcntl.flock(self._users, fcntl.LOCK_SH)
            wine.stop_prefix(self.prefix)
            try:
                return first()
            finally:
                wine.stop_prefix(self.prefix)  # the programs of FIRST have ended: its server idles
                self._keep(self.prefix)
                self._note(str(wine.wineserver_pid(self.prefix) or ""))
        finally:
            fcntl.flock(self._guard, fcntl.LOCK_UN)

    def _noted(self):
        self._users.seek(0)
        text = self._users.read().strip()
        return int(text) if text.isdigit() else None

    def _note(self, text):
        self._users.seek(0)
        self._users.truncate()
        self._users.write(text)
        self._users.flush()

    def close(self):
        fcntl.flock(self._guard, fcntl.LOCK_EX)
        try:
            fcntl.flock(self._users, fcntl.LOCK_UN)
            try:
                fcntl.flock(self._users, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return  # another run still uses the prefix
            noted = self._noted()
            if noted and wine.wineserver_pid(self.prefix) == noted:
                wine.stop_prefix(self.prefix)
            self._note("")
        finally:
            fcntl.flock(self._guard, fcntl.LOCK_UN)
            self._users.close()
            self._guard.close()


@contextlib.contextmanager
def private(prefix=wine.PREFIX, sound=True):
    """A run's private display and sound server (none when sound is false) and its use of PREFIX, for
    a with block: their variables are in os.environ meanwhile, so every program started inherits them.
    Yields the run and the prefix's use; everything is stopped at the end, and os.environ is as it was."""
    saved = dict(os.environ)
    run = Run()
    use = None
    try:
        start_display(run)
        os.environ.update(run.environment)
        if sound:
            start_sound_server(run)
            os.environ.update(run.environment)
        use = PrefixUse(prefix)
        yield run, use
    finally:
        if use:
            use.close()
        run.close()
        os.environ.clear()
        os.environ.update(saved)

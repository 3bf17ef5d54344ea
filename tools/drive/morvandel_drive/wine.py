"""Wine for the game: the loaders, a program's bitness, the wait scale, and the project's prefix
(made once, kept warm by its wineserver, stopped through that server)."""
import fcntl
import glob
import os
import re
import shutil
import struct
import subprocess
import time

from . import ROOT

PREFIX = os.environ.get("MORVANDEL_WINEPREFIX") or os.path.join(ROOT, "build", "wineprefix")
QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def _first_executable(paths):
    return next((p for p in paths if p and os.path.isfile(p) and os.access(p, os.X_OK)), None)


def wine64():
    """Debian installs the 64-bit loader off PATH."""
    loader = _first_executable(["/usr/lib/wine/wine64", "/usr/lib/x86_64-linux-gnu/wine/wine64",
                                shutil.which("wine64")])
    if not loader:
        raise FileNotFoundError("wine64 loader not found: run tools/setup.sh")
    return loader


def wine32():
    """The 32-bit loader, an i386 program (under qemu-i386 on a kernel without 32-bit support)."""
    loader = _first_executable(["/usr/lib/wine/wine", "/usr/lib/i386-linux-gnu/wine/wine"])
    if not loader:
        raise FileNotFoundError("32-bit wine loader not found: run tools/setup.sh")
    return loader


def wineserver():
    here = os.path.join(os.path.dirname(wine64()), "wineserver")
    return here if os.access(here, os.X_OK) else shutil.which("wineserver")


def pe_bits(path):
    """32 for a PE32 program, 64 for a PE32+ one, None for anything else."""
    try:
        with open(path, "rb") as f:
            data = f.read(4096)
        offset = struct.unpack_from("<I", data, 60)[0]
        if data[offset:offset + 4] != b"PE\0\0":
            return None
        return {0x10B: 32, 0x20B: 64}.get(struct.unpack_from("<H", data, offset + 24)[0])
    except (OSError, struct.error):
        return None


def loader_for(program):
    return wine32() if pe_bits(program) == 32 else wine64()


def i386_handlers(folder="/proc/sys/fs/binfmt_misc"):
    """The enabled binfmt_misc handlers that take i386 programs: (name, interpreter) pairs."""
    found = []
    for entry in sorted(glob.glob(os.path.join(folder, "*"))):
        name = os.path.basename(entry)
        if name in ("register", "status") or not os.path.isfile(entry):
            continue
        try:
            with open(entry) as f:
                text = f.read()
        except OSError:
            continue
        if (text.startswith("enabled\n") and re.search(r"^offset 0$", text, re.M)
                and re.search(r"^magic 7f454c4601[0-9a-f]{26}0300", text, re.M)):
            match = re.search(r"^interpreter (.*)$", text, re.M)
            found.append((name, match.group(1) if match else ""))
    return found


def i386_emulated():
    return any(re.search(r"qemu-i386|i386-binfmt", interpreter) for _, interpreter in i386_handlers())


def wait_scale(program):
    """How many times longer than for the 64-bit build a test's waits may be for PROGRAM: ten for a
    32-bit one that runs under qemu-i386; $MORVANDEL_WAIT_SCALE wins."""
    if os.environ.get("MORVANDEL_WAIT_SCALE"):
        return float(os.environ["MORVANDEL_WAIT_SCALE"])
    return 10.0 if pe_bits(program) == 32 and i386_emulated() else 1.0


def fixed_clock(program, seconds):
    """The variables that fix the wall clock of PROGRAM's process at Unix time SECONDS, by libfaketime
    of the program's bitness; its monotonic clock, which Wine's waits and timers read, runs on."""
    arch = "i386" if pe_bits(program) == 32 else "x86_64"
    library = f"/usr/lib/{arch}-linux-gnu/faketime/libfaketime.so.1"
    if not os.path.isfile(library):
        raise FileNotFoundError(f"no {library} for a {arch} loader: install libfaketime for it")
    return {"LD_PRELOAD": library, "FAKETIME": time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(seconds)),
            "TZ": "UTC", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


def environment(prefix=PREFIX, **extra):
    env = dict(os.environ, WINEPREFIX=prefix)
    env.update(QUIET)
    env.update(extra)
    return env


def init_prefix(prefix=PREFIX):
    """Makes the prefix once: no Mono or Gecko installers, and Arial drawn with the metric-compatible
    Liberation Sans. Safe to call from several processes at once (a lock beside the prefix)."""
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(prefix, ".morvandel-ready")):
            return
        env = environment(prefix)
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "env": env}
        subprocess.run([wine64(), "wineboot", "-i"], check=True, **quiet)
        for face in ("Arial", "Arial Bold"):
            subprocess.run([wine64(), "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", face,
                            "/t", "REG_SZ", "/d", "Liberation Sans", "/f"], check=True, **quiet)
        subprocess.run([wineserver(), "-w"], env=env, check=False)
        open(os.path.join(prefix, ".morvandel-ready"), "w").close()


def server_folder_name(prefix=PREFIX):
    """A wineserver works in a folder named after its prefix's device and inode."""
    st = os.stat(prefix)
    return "server-%x-%x" % (st.st_dev, st.st_ino)


def wineserver_pid(prefix=PREFIX):
    """The process id of the wineserver running for that prefix, or None."""
    try:
        name = server_folder_name(prefix)
    except OSError:
        return None
    for pid in _own_pids():
        if process_name(pid).startswith("wineserver") and os.path.basename(_readlink(f"/proc/{pid}/cwd")) == name:
            return pid
    return None


def keep_prefix(prefix=PREFIX):
    """Starts the prefix's wineserver persistent, and Wine's services by a 64-bit program: a game's
    start then skips the cold start (and a 32-bit game does not start them under the emulator)."""
    env = environment(prefix)
    subprocess.run([wineserver(), "-p"], env=env, stderr=subprocess.DEVNULL, check=False)
    subprocess.run([wine64(), "cmd.exe", "/c", "exit", "0"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def stop_prefix(prefix=PREFIX):
    """Stops the prefix's wineserver (and every Wine program in it), and waits until it has gone."""
    env = environment(prefix)
    for flag in ("-k", "-w"):
        subprocess.run([wineserver(), flag], env=env, stderr=subprocess.DEVNULL, check=False)


def prefix_programs(prefix=PREFIX):
    """The command lines of this user's processes that run in PREFIX (by their WINEPREFIX)."""
    mark = f"WINEPREFIX={prefix}".encode()
    found = []
    for pid in _own_pids():
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if mark not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                found.append(f.read().replace(b"\0", b" ").decode(errors="replace").strip())
        except OSError:
            pass
    return found


def _own_pids():
    uid = os.getuid()
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.stat(f"/proc/{entry}").st_uid == uid:
                    yield int(entry)
            except OSError:
                pass


def _readlink(path):
    try:
        return os.readlink(path)
    except OSError:
        return ""


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""

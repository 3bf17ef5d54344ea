"""A world of stand-ins for tools/setup.sh: apt-get, apt-cache, dpkg, dpkg-query, id, mount, umount,
sudo, tee (binfmt_misc's kernel side) and the shell that runs its i386 test program (stand-ins/), with a binfmt_misc folder, apt
sources, the kernel's list of held locks, setup's own lock and a temporary folder of the world's own.
Setup runs against it unchanged, through the SETUP_* variables; the world records every command
that would change the machine in its log."""
import os
import pathlib
import re
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
STAND_INS = HERE / "stand-ins"
SETUP = pathlib.Path(os.environ.get("SETUP_SCRIPT", HERE.parents[1] / "tools/setup.sh"))

SIGNED_BY = "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
ELF_I386_MAGIC = "7f454c4601010100000000000000000002000300"
QEMU_BACKPORTS = "1:10.0.2+ds-1~bpo12+1"
APT_LOCK_NAMES = ["lock-frontend", "lock", "lists-lock", "archives-lock"]


def setup_packages():
    """The packages of setup's list, read from the script."""
    text = SETUP.read_text()
    block = text[text.index("\npackages=(") + 1:]
    block = block[block.index("(") + 1:block.index("\n)")]
    return [word for line in block.splitlines() for word in line.split("#")[0].split()]


def index_record(origin, codename, uri, entry):
    """One index of apt-get indextargets."""
    return (f"MetaKey: main/binary-amd64/Packages\nCodename: {codename}\nOrigin: {origin}\nLabel: {origin}\n"
            f"Release: {codename}\nComponent: main\nRepo-URI: {uri}\nSourcesentry: {entry}\nTarget-Of: deb\n\n")


class World:
    """KERNEL "i386" runs 32-bit code itself, "none" does not; NOEXEC "tmp" or "probe" forbids running
    programs there; QEMU the installed qemu-user version; SOURCES of "vendor", "debian", "backports", "backports-list";
    HANDLERS "NAME:INTERPRETER" already registered; MISSING the packages of setup's list that are not
    installed; FLAGS files that make a stand-in fail ("update-fails": with setup's backports source,
    "update-fails-always", "update-fails-with-i386", "sudo-refuses", "handler-fails"); INSTALL_FAILS the packages whose install fails;
    UNKNOWN the packages apt does not know; ARCHITECTURES dpkg's foreign ones; ROOT runs setup as root;
    SETUPS_BACKPORTS: the backports source an earlier setup wrote is there."""

    def __init__(self, folder, kernel="none", noexec=None, qemu=None, sources=("debian",), handlers=(),
                 missing=("xdotool",), flags=(), install_fails=(), unknown=(), architectures=("i386",),
                 qemu_offered=QEMU_BACKPORTS, root=False, mounted=True, setups_backports=False):
        self.folder = folder
        for sub in ["sources", "binfmt", "tmp", "build/setup", "locks"]:
            (folder / sub).mkdir(parents=True, exist_ok=True)
        self.write("kernel", kernel + "\n")
        self.write("noexec", {"tmp": f"{folder}/tmp\n", "probe": f"{folder}/build/setup\n"}.get(noexec, ""))
        self.write("os-release", "VERSION_CODENAME=bookworm\n")
        self.write("qemu-offered", qemu_offered + "\n")
        self.write("architectures", "".join(f"{arch}\n" for arch in architectures))
        self.write("uid", "0\n" if root else "1000\n")
        # Without the i386 architecture no package of it can be installed.
        installed = [f"{name} 1.0" for name in setup_packages()
                     if name not in missing and ("i386" in architectures or not name.endswith(":i386"))]
        installed += [f"qemu-user {qemu}"] if qemu else []
        self.write("installed", "".join(f"{line}\n" for line in installed))
        self.write("install-fails", "".join(f"{name}\n" for name in install_fails))
        self.write("unknown", "".join(f"{name}\n" for name in unknown))
        for flag in flags:
            self.write(flag, "")
        self.write("proc-locks", "")
        for name in APT_LOCK_NAMES:
            self.write(f"locks/{name}", "")
        indextargets = ""
        for source in sources:
            if source == "vendor":
                self.write("sources/vendor.list", "deb [signed-by=/usr/share/keyrings/vendor.gpg] https://vendor.example/debian bookworm main\n")
                indextargets += index_record("Vendor", "bookworm", "https://vendor.example/debian/", f"{folder}/sources/vendor.list:1")
            elif source == "debian":
                self.write("sources/debian.sources",
                           f"Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\n{SIGNED_BY}\n\n"
                           f"Types: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n{SIGNED_BY}\n")
                indextargets += index_record("Debian", "bookworm", "http://deb.debian.org/debian/", f"{folder}/sources/debian.sources:1")
                indextargets += index_record("Debian", "bookworm-security", "http://deb.debian.org/debian-security/", f"{folder}/sources/debian.sources:2")
            elif source == "backports-list":  # the owner's, one line and no Signed-By
                self.write("sources/owner-backports.list", "deb http://deb.debian.org/debian bookworm-backports main\n")
                indextargets += index_record("Debian", "bookworm-backports", "http://deb.debian.org/debian/", f"{folder}/sources/owner-backports.list:1")
            elif source == "backports":
                self.write("sources/debian-backports.sources",
                           f"Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm-backports\nComponents: main\n{SIGNED_BY}\n")
                indextargets += index_record("Debian", "bookworm-backports", "http://deb.debian.org/debian/", f"{folder}/sources/debian-backports.sources:1")
        self.write("indextargets", indextargets)
        if setups_backports:  # written by an earlier setup
            self.write("sources/morvandel-backports.sources", f"Types: deb\nURIs: http://deb.debian.org/debian/\nSuites: bookworm-backports\nComponents: main\n{SIGNED_BY}\n")
        if mounted:
            self.write("binfmt/register", "")
            self.write("binfmt/status", "enabled\n")
        for handler in handlers:
            name, interpreter = handler.split(":", 1)
            self.write(f"binfmt/{name}", f"enabled\ninterpreter {interpreter}\nflags: F\noffset 0\nmagic {ELF_I386_MAGIC}\nmask ffffffffff")
        self.write("log", "")
        self.write("setup.lock", "")
        (folder / "setup.lock").chmod(0o600)

    def write(self, name, text):
        (self.folder / name).write_text(text)

    def read(self, name):
        path = self.folder / name
        return path.read_text() if path.exists() else ""

    @property
    def backports_file(self):
        return self.folder / "sources/morvandel-backports.sources"

    def env(self, path=None):
        """The environment setup runs in, pointed at the world."""
        return {
            **os.environ,
            "PATH": path or f"{STAND_INS}:{os.environ['PATH']}",
            "SETUP_WORLD": str(self.folder),
            "SETUP_BINFMT": str(self.folder / "binfmt"),
            "SETUP_SOURCES_DIR": str(self.folder / "sources"),
            "SETUP_OS_RELEASE": str(self.folder / "os-release"),
            "SETUP_PROBE_DIR": str(self.folder / "build/setup"),
            "SETUP_RUN_I386": str(STAND_INS / "run-i386"),
            "SETUP_LOCK": str(self.folder / "setup.lock"),
            "SETUP_APT_LOCKS": " ".join(str(self.folder / "locks" / name) for name in APT_LOCK_NAMES),
            "SETUP_PROC_LOCKS": str(self.folder / "proc-locks"),
            "TMPDIR": str(self.folder / "tmp"),
        }

    def start(self, path=None, fresh_log=True):
        """Starts setup, with a fresh log unless told; its output and errors, in order, on the
        process's stdout."""
        if fresh_log:
            self.write("log", "")
        return subprocess.Popen(["bash", str(SETUP)], env=self.env(path), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, text=True,
                                start_new_session=True)

    def run(self, path=None):
        """Runs setup once: (exit code, what it said)."""
        process = self.start(path)
        out, _ = process.communicate(timeout=60)
        return process.returncode, out

    def log(self):
        return self.read("log")

    def hold_apt_lock(self, name="lock-frontend", pid=4242):
        """The kernel's list shows the lock file NAME held by process PID."""
        info = os.stat(self.folder / "locks" / name)
        device = f"{os.major(info.st_dev):02x}:{os.minor(info.st_dev):02x}:{info.st_ino}"
        self.write("proc-locks", f"1: POSIX  ADVISORY  WRITE 99 00:1a:1 0 EOF\n2: POSIX  ADVISORY  WRITE {pid} {device} 0 EOF\n")

    def snapshot(self):
        """Everything setup may change: the sources, binfmt_misc, the installed packages (in any
        order) and the architectures."""
        files = {str(path.relative_to(self.folder)): path.read_text()
                 for sub in ["sources", "binfmt"] for path in sorted((self.folder / sub).rglob("*")) if path.is_file()}
        return files, sorted(self.read("installed").splitlines()), sorted(self.read("architectures").splitlines())

    def undo(self, commands):
        """Runs the undo lines setup printed, in the order given, against the world."""
        for command in commands:
            done = subprocess.run(["bash", "-c", command], env=self.env(), capture_output=True, text=True)
            assert done.returncode == 0, f"{command}: {done.stderr}"


def undo_lines_as_made(out):
    """The undo lines setup printed beside its changes as it made them, oldest first."""
    return re.findall(r"^setup: .*; undo: (.*)$", out, re.M)


def undo_lines_of_report(out):
    """The undo lines of the failure report, newest first as printed; None without a report of changes."""
    if "to undo them, newest first:" not in out:
        return None
    return re.findall(r"^setup:     (.*)$", out.split("to undo them, newest first:", 1)[1], re.M)

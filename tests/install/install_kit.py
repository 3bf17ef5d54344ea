"""Helpers of the Linux install paths' tests: running the scripts in a player's environment, and a
stand-in Wine that records what the launcher asks of it and the environment the game, and so the
browser its help opens, gets."""
import json
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Everything tools/player/install-linux.sh and tools/play.sh read from a clone.
CLONE_FILES = ["tools/player/install-linux.sh", "tools/play.sh", "tools/wine", "packaging/linux", "help"]

# Wine's loader, as the launcher calls it: "wineboot" makes the prefix, "reg import FILE" keeps a
# copy of the settings (FILE is a path on the prefix's drive Z:), anything else is the game, whose
# arguments and environment go to game.json.
STANDIN_WINE = r"""#!/bin/sh
echo "wine $* prefix=$WINEPREFIX" >>"$STANDIN_LOG/calls"
case $1 in
    wineboot) mkdir -p "$WINEPREFIX/drive_c" ;;
    reg) cp "$(printf '%s' "${3#Z:}" | tr '\\' /)" "$STANDIN_LOG/settings.reg" ;;
    *) exec /usr/bin/python3 -c 'import json, os, sys; json.dump({"args": sys.argv[1:], "env": dict(os.environ)}, open(os.environ["STANDIN_LOG"] + "/game.json", "w"))' "$@" ;;
esac
"""
STANDIN_WINESERVER = '#!/bin/sh\necho "wineserver $* prefix=$WINEPREFIX" >>"$STANDIN_LOG/calls"\n'


def write_program(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)
    return path


def run(command, env=None, cwd=None, stdin=subprocess.DEVNULL):
    """Runs COMMAND (a list) with the environment ENV (a whole one); returns the finished process, its
    output and errors as text."""
    return subprocess.run(command, env=env, cwd=cwd, stdin=stdin, capture_output=True, text=True, timeout=120)


def base_env(home, **more):
    """A player's environment: HOME, Debian's PATH, nothing of the XDG folders unless given."""
    env = {"HOME": str(home), "PATH": "/usr/local/bin:/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
    env.update({key: str(value) for key, value in more.items()})
    return env


def install(clone, home, *args, **env):
    return run(["bash", str(clone / "tools/player/install-linux.sh"), *args], env=base_env(home, **env), cwd=home)


class StandinWine:
    """Wine's loader and server as stand-ins in a folder of their own, and what they recorded."""

    def __init__(self, folder):
        self.folder = folder
        self.log = folder / "log"
        self.log.mkdir(parents=True)
        self.wine = write_program(folder / "bin/wine", STANDIN_WINE)
        write_program(folder / "bin/wineserver", STANDIN_WINESERVER)

    def launcher(self, source, game_dir):
        """The launcher SOURCE installed for GAME_DIR, with the stand-in in place of Debian's loader."""
        text = source.read_text().replace("@GAME_DIR@", str(game_dir)).replace("/usr/lib/wine/wine64", str(self.wine))
        return write_program(self.folder / "morvandel-plus", text)

    def game(self):
        """What the game was started with ("args", "env"), or None when it was not started."""
        path = self.log / "game.json"
        return json.loads(path.read_text()) if path.exists() else None

    def calls(self):
        path = self.log / "calls"
        return path.read_text() if path.exists() else ""


def run_launcher(launcher, home, standin, **env):
    return run([str(launcher)], env=base_env(home, STANDIN_LOG=standin.log, **env), cwd=home)

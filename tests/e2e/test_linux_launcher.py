"""The Linux launcher (packaging/linux/morvandel-plus.sh), open-help and install-linux.sh where Wine
cannot show the case, with stand-ins for Wine's loader and wineserver that log what they are asked
(and what the prefix holds at that moment): a relative XDG_DATA_HOME is ignored; a half-made prefix
has its wineserver stopped and waited for before it is removed; a failing set-up step is named with
its log, and neither the mark file nor the game follows; without Debian's loader path the wine on
PATH runs the game, and without any Wine the launcher says so; open-help finds a browser or says
where the pages are; install-linux.sh in a clone without a build runs no setup by itself."""
import os
import shutil
import subprocess

import pytest

from morvandel_drive import ROOT, wait

pytestmark = pytest.mark.only_64

WINE = """#!/bin/sh
echo "wine $1 ${2:-} prefix=$WINEPREFIX" >>"$STANDIN_CALLS"
case $1 in
    wineboot | reg)
        [ "${STANDIN_FAIL:-}" = "$1" ] && { echo "stand-in: $1 failed" >&2; exit 1; }
        [ "$1" = wineboot ] && mkdir -p "$WINEPREFIX/drive_c"
        exit 0 ;;
esac
echo "game $1" >>"$STANDIN_CALLS"
"""
WINESERVER = """#!/bin/sh
echo "wineserver $1 holds=$(ls -A "$WINEPREFIX" 2>/dev/null | tr '\\n' ' ')" >>"$STANDIN_CALLS"
[ "$1" = -w ] && [ "${STANDIN_FAIL:-}" = wineserver ] && { echo "stand-in: wineserver -w failed" >&2; exit 1; }
exit 0
"""
# The few programs the launcher and open-help run, for a PATH without any Wine or browser.
TOOLS = ("sh", "dirname", "cat", "mkdir", "flock", "rm", "tr", "ls", "mktemp", "mv")
WINE_DIR = "/usr/lib/wine/wine64"  # Debian's loader path, as the launcher names it


def executable(path, text):
    path.write_text(text)
    path.chmod(0o755)


class Stands:
    """A stand-in game folder, Wine and tools; the launcher made for them; its runs."""

    def __init__(self, folder):
        self.folder, self.game, self.calls = folder, folder / "game", folder / "calls.log"
        self.wine_dir, self.tools = folder / "wine-dir", folder / "tools"
        for path in (self.game, self.wine_dir, self.tools):
            path.mkdir(parents=True)
        (self.game / "morvandel.exe").touch()
        executable(self.wine_dir / "wine", WINE)
        executable(self.wine_dir / "wineserver", WINESERVER)
        for tool in TOOLS:
            (self.tools / tool).symlink_to(shutil.which(tool))

    def launcher(self, loader):
        """The launcher for the stand-in game, with Debian's loader path set to LOADER."""
        text = open(os.path.join(ROOT, "packaging", "linux", "morvandel-plus.sh")).read()
        executable(self.folder / "morvandel-plus", text.replace("@GAME_DIR@", str(self.game)).replace(WINE_DIR, loader))

    def run(self, home, loader=None, **env):
        """Runs the launcher in a fresh working folder with that home; (exit code, stderr, calls)."""
        self.launcher(loader or str(self.wine_dir / "wine"))
        cwd = self.folder / "cwd"
        home.mkdir(parents=True, exist_ok=True)
        cwd.mkdir(exist_ok=True)
        self.calls.write_text("")
        base = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
        result = subprocess.run([str(self.folder / "morvandel-plus")], cwd=cwd, text=True, stderr=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, env=dict(base, HOME=str(home), STANDIN_CALLS=str(self.calls), **env))
        return result.returncode, result.stderr, self.calls.read_text().splitlines()


@pytest.fixture
def stands(tmp_path):
    return Stands(tmp_path)


def prefix_of(home):
    return home / ".local" / "share" / "morvandel-plus" / "wineprefix"


def test_a_relative_data_home_is_ignored(stands, tmp_path):
    home = tmp_path / "home"
    rc, err, calls = stands.run(home, XDG_DATA_HOME="relative/data")
    assert rc == 0, err
    assert not (tmp_path / "cwd" / "relative").exists(), "the launcher made the relative folder in the working folder"
    assert f"game {stands.game}/morvandel.exe" in calls, calls
    assert any(c.startswith("wine") and c.endswith(f"prefix={prefix_of(home)}") for c in calls), calls
    assert (prefix_of(home) / ".morvandel-ready").is_file(), "no mark file in the home's prefix"


def test_a_half_made_prefix_is_stopped_and_waited_for_before_it_goes(stands, tmp_path):
    home = tmp_path / "home"
    prefix_of(home).mkdir(parents=True)
    (prefix_of(home) / "half-made").write_text("cut-short\n")
    rc, err, calls = stands.run(home)
    assert rc == 0, err
    # -k then -w, both while the half-made prefix was still there, then wineboot.
    assert [" ".join(c.split()[:3]) for c in calls[:3]] == [
        "wineserver -k holds=half-made", "wineserver -w holds=half-made", "wine wineboot -i"], calls
    assert not (prefix_of(home) / "half-made").exists(), "the half-made prefix was not removed"


@pytest.mark.parametrize("fail, step, words", [
    ("wineboot", "wineboot", "stand-in: wineboot failed"),
    ("reg", "reg import", "stand-in: reg failed"),
    ("wineserver", "wineserver -w", "stand-in: wineserver -w failed"),
], ids=["wineboot", "reg", "wineserver"])
def test_a_failing_setup_step_is_named_with_its_log(stands, tmp_path, fail, step, words):
    home = tmp_path / "home"
    log = home / ".local" / "share" / "morvandel-plus" / "wine-setup.log"
    rc, err, calls = stands.run(home, STANDIN_FAIL=fail)
    assert rc != 0, f"exit code 0 although {step} failed"
    assert f"failed: {step}" in err and str(log) in err, f"the message does not name '{step}' and the log: {err}"
    assert words in log.read_text(), f"the log does not hold Wine's message: {log.read_text()}"
    assert not any(c.startswith("game") for c in calls), f"the game was started after a failed set-up: {calls}"
    assert not (prefix_of(home) / ".morvandel-ready").exists(), "a mark file after a failed set-up"


def test_without_debians_loader_path_the_wine_on_path_runs_the_game(stands, tmp_path):
    rc, err, calls = stands.run(tmp_path / "path", "/nonexistent/wine64", PATH=f"{stands.wine_dir}:{stands.tools}")
    assert rc == 0, err
    assert f"game {stands.game}/morvandel.exe" in calls, calls
    rc, err, calls = stands.run(tmp_path / "none", "/nonexistent/wine64", PATH=str(stands.tools))
    assert rc == 1, err
    assert "Wine is not installed" in err


def test_install_without_a_build_runs_no_setup(tmp_path):
    clone, prefix = tmp_path / "clone", tmp_path / "nobuild" / ".local"
    (clone / "tools" / "player").mkdir(parents=True)
    shutil.copy(os.path.join(ROOT, "tools", "player", "install-linux.sh"), clone / "tools" / "player")
    executable(clone / "tools" / "setup.sh", f'#!/bin/sh\ntouch "{clone}/setup-ran"\n')
    result = subprocess.run(["bash", str(clone / "tools" / "player" / "install-linux.sh")], stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            env=dict(os.environ, PREFIX=str(prefix)))
    assert result.returncode != 0, "exit code 0 without a build"
    assert not (clone / "setup-ran").exists(), "install-linux.sh ran tools/setup.sh without asking"
    assert not prefix.parent.exists(), "install-linux.sh wrote to the prefix without a build"
    assert "system-wide" in result.stdout, f"no word of what setup changes: {result.stdout}"


@pytest.fixture
def open_help(stands, tmp_path):
    """Runs open-help with stand-ins for the programs NAMES (each logs its call; one named
    "fail:NAME" fails), and no others; (exit code, stderr, calls)."""
    (stands.game / "help").mkdir()
    (stands.game / "help" / "welcome.htm").write_text("<title>Welcome</title>\n")
    shutil.copy(os.path.join(ROOT, "packaging", "linux", "open-help.sh"), stands.game / "open-help")
    (stands.game / "open-help").chmod(0o755)

    def run(*names):
        bin_dir = tmp_path / "open-help-bin"
        shutil.rmtree(bin_dir, ignore_errors=True)
        shutil.copytree(stands.tools, bin_dir, symlinks=True)
        for name in names:
            plain = name.removeprefix("fail:")
            executable(bin_dir / plain, f'#!/bin/sh\necho "{plain} $*" >>"{stands.calls}"\nexit {int(plain != name)}\n')
        stands.calls.write_text("")
        result = subprocess.run([str(stands.game / "open-help"), f"file://{stands.game}/morvandel-help.chm"],
                                stderr=subprocess.PIPE, text=True, env=dict(os.environ, PATH=str(bin_dir)))
        return result.returncode, result.stderr, stands.calls.read_text().splitlines()

    return run


@pytest.mark.parametrize("names, calls", [
    (("xdg-open", "sensible-browser"), ["xdg-open"]),
    (("fail:xdg-open", "sensible-browser", "x-www-browser"), ["xdg-open", "sensible-browser"]),
], ids=["xdg-open", "a failing xdg-open then sensible-browser"])
def test_open_help_opens_the_first_page_in_a_browser(open_help, stands, names, calls):
    rc, err, called = open_help(*names)
    assert (rc, called) == (0, [f"{name} {stands.game}/help/welcome.htm" for name in calls]), err


def test_open_help_without_a_browser_says_where_the_pages_are(open_help, stands):
    rc, err, _ = open_help("xmessage")
    assert rc == 1
    assert f"{stands.game}/help" in err, f"no word of the pages' folder: {err}"
    message = "xmessage -center -title Morvandel+ help Morvandel+ cannot show its help"
    # xmessage runs in the background: its call comes after open-help has ended.
    assert wait.until(5, lambda: message in stands.calls.read_text()), f"no message on the desktop: {stands.calls.read_text()}"

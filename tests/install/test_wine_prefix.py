"""The launcher's Wine prefix, with a stand-in Wine: the settings it imports hand a .chm file to the
game's open-help and every other address to the player's browser as Wine does by default; and the
folder the player is told to remove frees the Wine prefix and nothing of the installed game."""
import os
import re

import pytest

from install_kit import ROOT, install, run, run_launcher, write_program

# Wine's own list when a prefix names no "Browsers": the first one there gets the address.
WINE_BROWSERS = ["xdg-open", "firefox", "konqueror", "mozilla", "netscape", "galeon", "opera", "dillo"]


def read_reg(text):
    """A REGEDIT4 file as {KEY: {NAME: VALUE}}, with the strings' escapes undone ("@" is the default)."""
    keys, key = {}, None
    for line in text.splitlines():
        if line.startswith("["):
            key = keys.setdefault(line.strip("[]"), {})
        elif match := re.fullmatch(r'(@|"(?:[^"\\]|\\.)*")="((?:[^"\\]|\\.)*)"', line):
            name = match[1] if match[1] == "@" else re.sub(r"\\(.)", r"\1", match[1][1:-1])
            key[name] = re.sub(r"\\(.)", r"\1", match[2])
    return keys


def command_line_to_argv(line):
    """Splits a command line as Windows' CommandLineToArgvW does, which winebrowser uses on each of
    its browsers: 2n backslashes and a quote are n backslashes and a quote that opens or closes,
    2n+1 backslashes and a quote are n backslashes and a plain quote, other backslashes are plain."""
    args, word, quoted, i = [], None, False, 0
    while i < len(line):
        if line[i] == "\\":
            n = len(line[i:]) - len(line[i:].lstrip("\\"))
            i += n
            if i < len(line) and line[i] == '"':
                word = (word or "") + "\\" * (n // 2) + ('"' if n % 2 else "")
                quoted ^= n % 2 == 0
                i += 1
            else:
                word = (word or "") + "\\" * n
            continue
        if line[i] == '"':
            quoted, word = not quoted, word or ""
        elif line[i] in " \t" and not quoted:
            if word is not None:
                args.append(word)
            word = None
        else:
            word = (word or "") + line[i]
        i += 1
    return args + ([word] if word is not None else [])


@pytest.fixture
def settings(tmp_path, home, standin_wine):
    """The settings the launcher imports into a new prefix."""
    game = tmp_path / "game"
    game.mkdir()
    (game / "morvandel.exe").write_text("stand-in game\n")
    launcher = standin_wine.launcher(ROOT / "packaging/linux/morvandel-plus.sh", game)
    result = run_launcher(launcher, home, standin_wine)
    assert result.returncode == 0, result.stderr
    return read_reg((standin_wine.log / "settings.reg").read_text())


def winebrowser(browsers, address, path, env):
    """Opens ADDRESS as winebrowser does with the "Browsers" value BROWSERS (a value longer than its
    buffer of 256 characters with the end mark counts as none: Wine's own list then): the first
    entry (commas part them) whose program starts gets the address as its last argument."""
    if len(browsers) > 255:
        browsers = ",".join(WINE_BROWSERS)
    for entry in browsers.split(","):
        argv = command_line_to_argv(entry)
        if "/" in argv[0] or any((folder / argv[0]).exists() for folder in path):
            return run(argv + [address], env=env)
    return None


ADDRESSES = [
    ("/home/player/.local/lib/morvandel-plus/morvandel-help.chm", "open-help"),
    ("file:///home/player/My Games/MORVANDEL-HELP.CHM", "open-help"),
    ("https://example.org/rules?a=1&b=$(touch x)", "xdg-open"),
    ("/home/player/page.htm", "xdg-open"),
    ("/home/player/score sheet.pdf", "xdg-open"),
    ("/home/player/data.xml", "xdg-open"),
    ("/home/player/chm-notes.txt", "xdg-open"),
]


@pytest.mark.parametrize("browsers_there", [WINE_BROWSERS, ["firefox", "dillo"]], ids=["xdg-open", "no xdg-open"])
@pytest.mark.parametrize("address,opener", ADDRESSES)
def test_the_prefix_hands_only_chm_files_to_open_help(settings, tmp_path, address, opener, browsers_there):
    bin_folder = tmp_path / "bin"
    calls = tmp_path / "calls"
    for name in browsers_there + ["open-help"]:
        write_program(bin_folder / name, f'#!/bin/sh\nprintf "%s\\n" "{name} $*" >>"{calls}"\n')
    env = {"PATH": str(bin_folder), "MORVANDEL_HELP_OPENER": str(bin_folder / "open-help")}
    browsers = settings["HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser"]["Browsers"]
    result = winebrowser(browsers, address, [bin_folder], env)
    assert result is not None and result.returncode == 0
    expected = opener if opener == "open-help" else browsers_there[0]
    assert calls.read_text() == f"{expected} {address}\n"


def test_only_the_chm_file_type_is_changed(settings):
    file_types = {key for key in settings if key.startswith("HKEY_CLASSES_ROOT")}
    assert file_types == {"HKEY_CLASSES_ROOT\\chm.file\\shell\\open\\command"}
    assert command_line_to_argv(settings["HKEY_CLASSES_ROOT\\chm.file\\shell\\open\\command"]["@"]) == \
        ["C:\\windows\\system32\\winebrowser.exe", "%1"]


def removal_commands(text):
    """The folders that "rm -r FOLDER" lines of a text name, troff's escapes undone."""
    return re.findall(r"rm \\?-r ([^\s`]+)", text.replace("\\-", "-"))


@pytest.mark.parametrize("document", ["packaging/linux/morvandel-plus.6", "README.md"])
def test_the_folder_players_are_told_to_remove_is_the_wine_prefix_alone(clone, home, standin_wine, document):
    installed = install(clone, home)
    assert installed.returncode == 0, installed.stderr
    launcher = standin_wine.launcher(clone / "packaging/linux/morvandel-plus.sh", clone / "build/win64/ui")
    assert run_launcher(launcher, home, standin_wine).returncode == 0
    wine_prefix = re.search(r"prefix=(\S+)", standin_wine.calls())[1]
    manifest = re.search(r"listed in (.*)\)$", installed.stdout, re.M)[1]
    game = open(manifest).read().splitlines() + [manifest]
    wine_data = os.path.dirname(wine_prefix)
    assert not [path for path in game if path.startswith(wine_data + "/")], "the game and its Wine data share a folder"
    folders = removal_commands((ROOT / document).read_text())
    assert folders, f"{document} says nowhere how to remove the Wine prefix"
    for folder in folders:
        folder = folder.replace("~", str(home), 1)
        assert folder == wine_prefix
        assert not [path for path in game if path.startswith(folder + "/")]


@pytest.fixture
def launcher(tmp_path, standin_wine):
    game = tmp_path / "game"
    game.mkdir()
    (game / "morvandel.exe").write_text("stand-in game\n")
    return standin_wine.launcher(ROOT / "packaging/linux/morvandel-plus.sh", game)


def players_file(home, name):
    path = home / name
    path.write_text("the player's\n")
    return path


# The launcher's data folder, made as another would have it: (what it holds, and whether the launcher
# must refuse it). Links at the names of the files it writes lead to the player's own files.
def a_link_to_a_players_folder(home, data):
    elsewhere = home / "Documents"
    elsewhere.mkdir()
    players_file(elsewhere, "wine-setup.log")
    data.symlink_to(elsewhere)
    return [elsewhere / "wine-setup.log"], True


def another_users_folder(home, data):
    data.mkdir()
    os.chown(data, 65534, 65534)
    return [], True


def links_at_the_launchers_files(home, data):
    (data / "wineprefix/drive_c").mkdir(parents=True)
    kept = [players_file(home, name) for name in ("notes.txt", "scores.txt", "letter.txt")]
    for name, target in zip(["wine-setup.log", "settings.reg", "wineprefix/.morvandel-ready"], kept):
        (data / name).symlink_to(target)
    return kept, False


DATA_FOLDERS = [a_link_to_a_players_folder, another_users_folder, links_at_the_launchers_files]


@pytest.mark.parametrize("make", DATA_FOLDERS, ids=lambda make: make.__name__.replace("_", " "))
def test_the_launcher_writes_only_into_a_folder_of_the_players_own_and_follows_no_link(home, standin_wine, launcher, make):
    data = home / ".local/share/morvandel-plus"
    data.parent.mkdir(parents=True)
    kept, refused = make(home, data)
    result = run_launcher(launcher, home, standin_wine)
    assert all(path.read_text() == "the player's\n" for path in kept), result.stderr
    if refused:
        assert result.returncode != 0 and "not a folder of yours" in result.stderr, result.stderr
        assert standin_wine.calls() == "" and standin_wine.game() is None
    else:
        assert result.returncode == 0 and standin_wine.game() is not None, result.stderr  # it went on to start
        assert "reg import" in standin_wine.calls()
        assert (data / "wineprefix/.morvandel-ready").read_text().strip() and not (data / "wineprefix/.morvandel-ready").is_symlink()

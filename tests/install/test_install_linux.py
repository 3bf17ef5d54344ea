"""tools/player/install-linux.sh from a scratch clone with a stand-in build: it writes only where
nothing of another's is, lists what it wrote, and its --uninstall removes only what a list names,
counting what it really removed; a list's line that names what it did not write (elsewhere, through
.. or a link, of another kind, a package's) is named and left alone; one run at a time; a relative
PREFIX, or one with a control character, is refused."""
import fcntl
import os
import pathlib
import subprocess

import pytest

from install_kit import base_env, install, write_program

# A Debian package's files under /usr (PREFIX=/usr, as root), and the names an older uninstall
# removed without looking (launcher, menu entry, game, icons), all in one "usr" folder.
PACKAGE_FILES = [
    "games/morvandel-plus",
    "bin/morvandel-plus",
    "lib/morvandel-plus/morvandel.exe",
    "lib/morvandel-plus/open-help",
    "lib/morvandel-plus/help/welcome.htm",
    "share/morvandel-plus/morvandel.exe",
    "share/morvandel-plus/morvandel-help.chm",
    "share/applications/morvandel-plus.desktop",
    "share/icons/hicolor/16x16/apps/morvandel-plus.png",
    "share/icons/hicolor/48x48/apps/morvandel-plus.png",
]


def files_under(folder):
    return {path for path in folder.rglob("*") if not path.is_dir()}


def place(prefix, names, text="the package's\n"):
    for name in names:
        path = prefix / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return [prefix / name for name in names]


def listed(prefix):
    return [line for line in (prefix / "lib/morvandel-plus/installed-files").read_text().splitlines() if line]


@pytest.mark.parametrize("present", [PACKAGE_FILES, []], ids=["a package's files there", "nothing there"])
def test_uninstall_without_a_list_removes_nothing_and_names_nothing(clone, home, tmp_path, present):
    prefix = tmp_path / "usr"
    prefix.mkdir()
    files = place(prefix, present)
    result = install(clone, home, "--uninstall", PREFIX=prefix)
    said = result.stdout + result.stderr
    assert result.returncode != 0, said
    assert files_under(prefix) == set(files), said
    assert all(path.read_text() == "the package's\n" for path in files)
    assert "nothing removed" in said and "by hand" in said
    named = [str(path) for path in files if str(path) in said]
    assert not named, f"it names files it did not write: {named}\n{said}"


@pytest.mark.parametrize("gone_by_hand", [0, 2])
def test_uninstall_removes_what_its_list_names_and_counts_what_it_removed(clone, home, gone_by_hand):
    prefix = home / ".local"
    result = install(clone, home)
    assert result.returncode == 0, result.stdout + result.stderr
    written = listed(prefix)
    assert len(written) > 15 and all(pathlib.Path(path).exists() for path in written)
    theirs = place(prefix, ["lib/morvandel-plus/my-notes.txt", "bin/my-tool", "share/icons/hicolor/48x48/apps/other.png"])
    wine_prefix = home / ".local/share/morvandel-plus/wineprefix"
    place(wine_prefix, [".morvandel-ready"])
    for path in written[:gone_by_hand]:
        pathlib.Path(path).unlink()

    result = install(clone, home, "--uninstall")
    said = result.stdout + result.stderr
    assert result.returncode == 0, said
    assert [path for path in written if pathlib.Path(path).exists()] == [], said
    assert all(path.exists() for path in theirs), said
    assert (wine_prefix / ".morvandel-ready").exists() and str(wine_prefix) in said
    assert f"({len(written) - gone_by_hand} files" in said
    assert (f"{gone_by_hand} listed files were already gone" in said) == (gone_by_hand > 0), said


@pytest.mark.parametrize("prefix,why", [("local", "absolute"), ("{home}/a\tb", "control character"),
                                        ("{home}/a\nb", "control character"), ("{home}/a\x1bb", "control character")],
                         ids=["relative", "tab", "line break", "escape"])
@pytest.mark.parametrize("args", [[], ["--uninstall"]], ids=["install", "uninstall"])
def test_a_prefix_no_menu_entry_can_name_is_refused(clone, home, args, prefix, why):
    before = files_under(home)
    result = install(clone, home, *args, PREFIX=prefix.format(home=home))
    assert result.returncode != 0
    assert why in result.stderr, result.stdout + result.stderr
    assert files_under(home) == before and sorted(os.listdir(home)) == []


def test_install_overwrites_no_file_that_no_list_names(clone, home, tmp_path):
    prefix = tmp_path / "usr"
    files = place(prefix, PACKAGE_FILES)
    result = install(clone, home, PREFIX=prefix)
    said = result.stdout + result.stderr
    assert result.returncode != 0, said
    assert files_under(prefix) == set(files), said
    assert all(path.read_text() == "the package's\n" for path in files)
    assert str(prefix / "share/applications/morvandel-plus.desktop") in result.stderr


def test_install_replaces_an_earlier_install_kept_beside_the_wine_prefix(clone, home):
    prefix = home / ".local"
    folder = prefix / "share/morvandel-plus"
    earlier = place(prefix, ["share/morvandel-plus/morvandel.exe", "share/morvandel-plus/help/gone.htm",
                             "share/applications/morvandel-plus.desktop", "bin/morvandel-plus"], "earlier\n")
    (folder / "installed-files").write_text("".join(f"{path}\n" for path in earlier))
    place(folder, ["wineprefix/.morvandel-ready", "wine-setup.log"])

    result = install(clone, home)
    said = result.stdout + result.stderr
    assert result.returncode == 0, said
    assert {path.relative_to(folder).as_posix() for path in files_under(folder)} == {"wineprefix/.morvandel-ready", "wine-setup.log"}
    assert (prefix / "bin/morvandel-plus").read_text() != "earlier\n"
    assert (prefix / "lib/morvandel-plus/morvandel.exe").exists()
    assert install(clone, home).returncode == 0  # and once more over its own install


@pytest.mark.parametrize("where", ["XDG_DATA_HOME", "MORVANDEL_DATA"])
def test_the_game_and_the_wine_prefix_never_share_a_folder(clone, home, where):
    prefix = home / ".local"
    wine_data = {"XDG_DATA_HOME": prefix / "lib", "MORVANDEL_DATA": prefix / "lib/morvandel-plus/data"}[where]
    result = install(clone, home, **{where: wine_data})
    assert result.returncode != 0, result.stdout
    assert "share a folder" in result.stderr
    assert not prefix.exists()


# dpkg -S as Debian's dpkg answers it, for the files the stand-in's "owned" list names (a package took
# them over), and no others.
STANDIN_DPKG = r"""#!/bin/sh
[ "$1" = -S ] || exit 2
shift
[ "$1" != -- ] || shift
code=0
for file in "$@"; do
    if grep -qxF -- "$file" "$STANDIN_DPKG_OWNED"; then echo "morvandel-plus: $file"; else echo "dpkg-query: no path found matching pattern $file" >&2; code=1; fi
done
exit $code
"""


def victim(folder, name="morvandel.exe"):
    return place(folder, [name], "not the game's\n")[0]


# A line of an earlier list naming a file that is not the install's own to replace or remove, made
# with what it names: (the line, the file that must stay, the word for why). PREFIX is home/.local.
def outside_by_its_path(prefix, elsewhere):
    path = victim(elsewhere)
    return str(path), path, "not under"


def outside_by_dots(prefix, elsewhere):
    path = victim(elsewhere)
    return f"{prefix}/lib/morvandel-plus/{os.path.relpath(path, prefix / 'lib/morvandel-plus')}", path, "."


def through_a_link(prefix, elsewhere):
    path = victim(elsewhere, "welcome.htm")
    help_folder = prefix / "lib/morvandel-plus/help"
    for page in help_folder.iterdir():
        page.unlink()
    help_folder.rmdir()
    help_folder.symlink_to(elsewhere)
    return f"{help_folder}/welcome.htm", path, "symbolic link"


def of_another_kind(prefix, elsewhere):
    path = victim(prefix / "bin", "my-tool")
    return str(path), path, "kind"


def a_packages(prefix, elsewhere):
    path = prefix / "lib/morvandel-plus/morvandel.exe"
    path.write_text("not the game's\n")
    return str(path), path, "package"


NOT_ITS_OWN = [outside_by_its_path, outside_by_dots, through_a_link, of_another_kind, a_packages]
# Where a reinstall would write over such a file, or through such a link, it writes nothing.
STOPS_A_REINSTALL = [through_a_link, a_packages]


@pytest.mark.parametrize("args", [[], ["--uninstall"]], ids=["reinstall", "uninstall"])
@pytest.mark.parametrize("make", NOT_ITS_OWN, ids=lambda make: make.__name__.replace("_", " "))
def test_a_list_line_for_a_file_it_did_not_write_is_named_and_left_alone(clone, home, tmp_path, args, make):
    prefix = home / ".local"
    assert install(clone, home).returncode == 0
    line, kept, why = make(prefix, tmp_path / "elsewhere")
    manifest = prefix / "lib/morvandel-plus/installed-files"
    manifest.write_text(manifest.read_text() + line + "\n")
    owned = tmp_path / "owned"
    owned.write_text(line + "\n" if make is a_packages else "")
    write_program(tmp_path / "bin/dpkg", STANDIN_DPKG)

    result = install(clone, home, *args, PATH=f"{tmp_path / 'bin'}:{base_env(home)['PATH']}", STANDIN_DPKG_OWNED=owned)
    said = result.stdout + result.stderr
    assert kept.read_text() == "not the game's\n", said
    named = [said_line for said_line in result.stderr.splitlines() if line in said_line]
    assert named and "left alone" in named[0] and why in named[0], said
    # Its own files were handled all the same, unless the reinstall would have written over it.
    refused = make in STOPS_A_REINSTALL and not args
    assert result.returncode == (1 if refused else 0), said
    assert (prefix / "bin/morvandel-plus").exists() == (not args), said


def hold_lock(folder):
    descriptor = os.open(folder, os.O_RDONLY)
    fcntl.flock(descriptor, fcntl.LOCK_EX)
    return descriptor


@pytest.mark.parametrize("args", [[], ["--uninstall"]], ids=["install", "uninstall"])
def test_a_second_run_waits_for_the_first_and_says_so(clone, home, args):
    prefix = home / ".local"
    assert install(clone, home).returncode == 0
    written = listed(prefix)
    held = hold_lock(prefix)
    try:
        second = subprocess.Popen(["bash", str(clone / "tools/player/install-linux.sh"), *args], env=base_env(home),
                                  cwd=home, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  text=True)
        first_line = second.stdout.readline()
        assert "another install or uninstall is at work" in first_line and str(prefix) in first_line, first_line
        assert second.poll() is None and listed(prefix) == written
        assert all(pathlib.Path(path).exists() for path in written)
    finally:
        os.close(held)
    said = first_line + second.communicate(timeout=120)[0]
    assert second.returncode == 0, said
    assert all(pathlib.Path(path).exists() for path in written) == (not args), said

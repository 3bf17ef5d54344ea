"""tools/player/install-linux.sh from a scratch clone with a stand-in build: it writes only where
nothing of another's is, lists what it wrote, and its --uninstall removes only what a list names,
counting what it really removed; a relative PREFIX is refused."""
import pathlib

import pytest

from install_kit import install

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


@pytest.mark.parametrize("args", [[], ["--uninstall"]], ids=["install", "uninstall"])
def test_a_relative_prefix_is_refused(clone, home, args):
    before = files_under(home)
    result = install(clone, home, *args, PREFIX="local")
    assert result.returncode != 0
    assert "absolute" in result.stderr, result.stdout + result.stderr
    assert files_under(home) == before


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

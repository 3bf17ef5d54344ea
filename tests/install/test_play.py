"""tools/play.sh with a display, from a scratch clone with stand-ins for setup, CMake, the display
check and Wine: the game runs through the launcher installed into build/play, in a Wine prefix there,
and the environment it gets (which the browser its help opens inherits) names build/play only for
the game's own Wine data: the player's XDG folders, the browser's profile among them, stay theirs."""
import pytest

from install_kit import base_env, run, write_program

# What the game may get that names build/play: its prefix, the folder of its Wine data, its opener.
GAME_DATA_VARIABLES = {"WINEPREFIX", "MORVANDEL_DATA", "MORVANDEL_HELP_OPENER"}
XDG_FOLDERS = ["XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"]


@pytest.mark.parametrize("player_xdg", [{}, {name: f"/home/player/xdg/{name}" for name in XDG_FOLDERS}],
                         ids=["XDG folders by default", "XDG folders of the player's"])
def test_the_browser_of_the_help_keeps_the_players_folders(clone, home, tmp_path, standin_wine, player_xdg):
    launcher = clone / "packaging/linux/morvandel-plus.sh"
    launcher.write_text(launcher.read_text().replace("/usr/lib/wine/wine64", str(standin_wine.wine)))
    write_program(clone / "tools/setup.sh", "exit 0\n")
    bin_folder = tmp_path / "bin"
    for name in ["cmake", "xdpyinfo"]:
        write_program(bin_folder / name, "#!/bin/sh\nexit 0\n")
    # A project prefix that is ready: seeding it into build/play runs no Wine.
    (tmp_path / "project-prefix").mkdir()
    (tmp_path / "project-prefix/.morvandel-ready").touch()
    env = base_env(home, DISPLAY=":7", STANDIN_LOG=standin_wine.log, MORVANDEL_WINEPREFIX=tmp_path / "project-prefix",
                   **player_xdg)
    env["PATH"] = f"{bin_folder}:{env['PATH']}"

    result = run(["bash", str(clone / "tools/play.sh")], env=env, cwd=clone)
    assert result.returncode == 0, result.stdout + result.stderr
    game = standin_wine.game()
    assert game is not None, result.stdout + result.stderr + standin_wine.calls()
    assert game["args"] == [str(clone / "build/play/lib/morvandel-plus/morvandel.exe")]
    assert "wineboot" not in standin_wine.calls(), "the Wine prefix was not seeded from the project's"
    play = str(clone / "build/play")
    assert game["env"]["WINEPREFIX"].startswith(play + "/")
    named = {name for name, value in game["env"].items() if play in value}
    assert named <= GAME_DATA_VARIABLES, f"the browser would get {named - GAME_DATA_VARIABLES} in build/play"
    assert {name: game["env"].get(name) for name in XDG_FOLDERS + ["HOME"]} == \
        {name: env.get(name) for name in XDG_FOLDERS + ["HOME"]}

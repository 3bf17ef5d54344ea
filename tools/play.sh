#!/usr/bin/env bash
# Builds the game (the 64-bit build, or the 32-bit one when asked) and runs it under Wine.
#   - With a working display ($DISPLAY): the game opens there; this script waits until it is closed.
#     The 64-bit build runs through the Linux launcher (installed into build/play), whose help button
#     opens the help's pages in the web browser.
#   - Without one: the game runs on a virtual display (Xvfb), a short Classic game against the
#     computer is played with real mouse clicks, and screenshots of the start, the middle and the
#     end of that game are saved in build/play-screenshots/.
# Usage: tools/play.sh [win64|win32]   (win32: the 32-bit build, under the 32-bit Wine loader)
#        tools/play.sh web   the web page: built, served on 127.0.0.1 and opened in your browser; without
#                            a display a short game in headless Chromium, screenshots in
#                            build/play-screenshots/web/.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
preset=${1:-win64}
case $preset in
    win64 | win32) ;;
    web) exec bash tools/player/play-web.sh ;;
    *) echo "usage: tools/play.sh [win64|win32|web]" >&2; exit 2 ;;
esac
source tools/wine/display.sh # the private display, and the Wine prefix (wine.sh)

# The scripted game below runs this script a second time, on a private display: set up and built.
if ! morvandel_on_private_display; then
    if [ -f tools/setup.sh ]; then
        bash tools/setup.sh || { echo "play: setting the machine up failed" >&2; exit 1; }
    fi

    echo "play: building the game (CMake preset $preset)"
    cmake --preset "$preset" >/dev/null || { echo "play: configuring the $preset build failed" >&2; exit 1; }
    cmake --build --preset "$preset" --target morvandel -j2 || { echo "play: building the game failed" >&2; exit 1; }
    # The help file beside the exe, for the game's help button; the game runs without it.
    cmake --build --preset "$preset" --target morvandel_help_beside_exe -j2 >/dev/null 2>&1 ||
        echo "play: the help file could not be built; the game's help button will report it missing" >&2
fi
exe=build/$preset/ui/morvandel.exe
[ -f "$exe" ] || exe=$(find "build/$preset" -name morvandel.exe -print -quit 2>/dev/null)
[ -n "$exe" ] && [ -f "$exe" ] || { echo "play: the build made no morvandel.exe" >&2; exit 1; }
exe=$root/$exe

if ! morvandel_on_private_display; then
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        if [ "$preset" = win64 ]; then
            # Through the Linux launcher, as the Debian package runs it, installed into build/play with a
            # Wine prefix of its own (seeded from the project's): the help button then opens the help's
            # pages in the browser (docs/help.md). The project's prefix keeps Wine's help viewer for the tests.
            # Only the launcher hears of build/play (MORVANDEL_DATA): the browser the help starts keeps
            # the player's own XDG folders, its profile among them.
            play=$root/build/play
            game_data=$play/share/morvandel-plus
            PREFIX=$play MORVANDEL_DATA=$game_data bash tools/player/install-linux.sh >"$play.log" 2>&1 ||
                { echo "play: installing into $play failed (see $play.log)" >&2; exit 1; }
            if [ ! -d "$game_data/wineprefix" ] && morvandel_prefix_init && mkdir -p "$game_data"; then
                cp -a "$MORVANDEL_WINEPREFIX" "$game_data/wineprefix"
            fi
            echo "play: starting Morvandel+ on display $DISPLAY (right click on the board to start a game)"
            MORVANDEL_DATA=$game_data exec "$play/bin/morvandel-plus"
        fi
        echo "play: starting Morvandel+ on display $DISPLAY (right click on the board to start a game)"
        exec tools/wine/run.sh "$exe"
    fi
    # No display: a scripted game on a virtual one, with screenshots.
    echo "play: there is no display${DISPLAY:+ (DISPLAY=$DISPLAY does not answer)}, so the game runs on a virtual one (Xvfb)"
    echo "play: and plays a short Classic game against the computer, clicked with the mouse, with screenshots"
    morvandel_private_display "$0" "$@"
fi
PYTHONPATH=$root/tools/drive exec /usr/bin/python3 -m morvandel_drive.demo "$exe" "$root/build/play-screenshots"

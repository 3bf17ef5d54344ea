#!/usr/bin/env bash
# Builds the game (the 64-bit build, or the 32-bit one when asked) and runs it under Wine.
#   - With a working display ($DISPLAY): the game opens there; this script waits until it is closed.
#     The 64-bit build runs through the Linux launcher (installed into build/play), whose help button
#     opens the help's pages in the web browser.
#   - Without one: the game runs on a virtual display (Xvfb), a short Classic game against the
#     computer is played with real mouse clicks, and screenshots of the start, the middle and the
#     end of that game are saved in build/play-screenshots/.
# Usage: tools/play.sh [win64|win32]   (win32: the 32-bit build, under the 32-bit Wine loader)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
preset=${1:-win64}
case $preset in
    win64 | win32) ;;
    *) echo "usage: tools/play.sh [win64|win32]" >&2; exit 2 ;;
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
            play=$root/build/play
            export PREFIX=$play XDG_DATA_HOME=$play/share
            bash tools/install-linux.sh >"$play.log" 2>&1 || { echo "play: installing into $play failed (see $play.log)" >&2; exit 1; }
            if [ ! -d "$play/share/morvandel-plus/wineprefix" ] && morvandel_prefix_init; then
                cp -a "$MORVANDEL_WINEPREFIX" "$play/share/morvandel-plus/wineprefix"
            fi
            echo "play: starting Morvandel+ on display $DISPLAY (right click on the board to start a game)"
            exec "$play/bin/morvandel-plus"
        fi
        echo "play: starting Morvandel+ on display $DISPLAY (right click on the board to start a game)"
        exec tools/wine/run.sh "$exe"
    fi
    # No display: a scripted game on a virtual one, with screenshots.
    echo "play: there is no display${DISPLAY:+ (DISPLAY=$DISPLAY does not answer)}, so the game runs on a virtual one (Xvfb)"
    echo "play: and plays a short Classic game against the computer, clicked with the mouse, with screenshots"
    morvandel_private_display "$0" "$@"
fi
export E2E_RESULTS=$root/build
source tools/drive/game.sh
e2e_begin play-screenshots "$exe" >/dev/null
E2E_RESULTS=$E2E_DIR  # the start time goes beside the screenshots
shots=()

keep() {  # keep LABEL: a screenshot of the window as LABEL.png, listed at the end
    e2e_shot "$1"
    mv "$E2E_SHOT" "$E2E_DIR/$1.png"
    E2E_SHOT=$E2E_DIR/$1.png
    shots+=("$E2E_SHOT")
}

e2e_start >"$E2E_DIR/start.log"
e2e_running && e2e_origin || { echo "play: the game did not show its window (see $E2E_DIR/wine.log)" >&2; exit 1; }
started=$(grep -o 'window shown after.*s,' "$E2E_DIR/start.log")
echo "play: ${started%,} under Wine"
rm -f "$E2E_DIR"/*.png
echo 0 >"$E2E_DIR/.step"
keep start-up

e2e_click_cell 18 3  # a right click on the board starts the game
e2e_wait started 5 e2e_no_status || { echo "play: the right click did not start a game" >&2; exit 1; }

# The computer has answered (one more O) or the game is over, and the screen shows all of it: the
# status line reads what the board calls for (the last O is painted after the announcement).
answered() {
    local state board status expected o
    state=$(screen game "$1" computer)
    board=${state%%|*} expected=${state##*|}
    state=${state%|*}
    status=${state#*|}
    o=${board//[^O]/}
    [ "$status" = "$expected" ] && { [ "$status" != none ] || [ ${#o} -gt "$o_before" ]; }
}

# Player one takes the centre first, then the corners, then the edges; the computer answers each X.
moves=0
for cell in 13 7 9 17 19 8 12 14 18; do
    state=$(screen game "$E2E_SHOT")
    board=${state%%|*}
    [ "${state#*|}" = none ] || break
    i=0
    for c in "${E2E_CENTRE[@]}"; do [ "$c" = "$cell" ] && break; i=$((i + 1)); done
    [ "${board:i:1}" = . ] || continue
    o=${board//[^O]/}
    o_before=${#o}
    e2e_click_cell "$cell"
    moves=$((moves + 1))
    echo "play: X in cell $cell"
    e2e_wait "move-$moves" 5 answered || { echo "play: no answer to the X in cell $cell" >&2; break; }
    [ "$moves" -eq 2 ] && keep mid-game
done
keep end
state=$(screen game "$E2E_SHOT")
echo "play: the game ended: ${state#*|}"
e2e_stop
rm -f "$E2E_DIR"/[0-9][0-9]-*.png "$E2E_DIR/.step"

echo "play: screenshots:"
for shot in "${shots[@]}"; do echo "  $shot"; done

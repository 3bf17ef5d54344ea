#!/usr/bin/env bash
# A library planted beside the game is not loaded. The exe is copied to a folder of its own together
# with a harmless library (morvandel_planted.dll of the same build, which leaves the file
# "planted-library-loaded" beside itself when loaded) under the name wineoss.drv: Wine's sound system
# looks for that driver by name on the first sound cue, and has none of its own here, so a search
# that includes the program's folder finds the planted one. The first cue (New Game) must leave
# Wine's word that it tried the driver and could not load it, and no sign of the planted library.
# Usage: planted_library.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when unset)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin planted_library "$@"

PLANTED=$(cd "$(dirname "$E2E_EXE")/.." && pwd)/tests/win32/morvandel_planted.dll
FOLDER=$E2E_DIR/folder
LOG=$E2E_DIR/wine.log
ATTEMPT='load_driver Attempting to load L"wineoss.drv"'

e2e_require "$PLANTED" "build the target morvandel_planted"
mkdir -p "$FOLDER"
cp "$E2E_EXE" "$FOLDER/"
cp "$PLANTED" "$FOLDER/wineoss.drv"
E2E_EXE=$FOLDER/$(basename "$E2E_EXE")

# The driver search is over once Wine says how the attempt ended (a failure, or a module loaded).
attempt_ended() { grep -a -A1 -F "$ATTEMPT" "$LOG" | grep -a -qE 'Unable to load|wineoss\.drv.*(native|builtin)'; }

planted_library_not_loaded() {
    e2e_click_button NEW_GAME
    morvandel_wait_until 20 attempt_ended ||
        e2e_fail "no attempt to load wineoss.drv within $(morvandel_scaled 20)s after the first sound cue (see $LOG)"
    e2e_log "Wine: $(grep -a -A1 -F "$ATTEMPT" "$LOG" | tail -n 1 | tr -d '\r')"
    [ -e "$FOLDER/planted-library-loaded" ] && e2e_fail "the planted library was loaded from $FOLDER"
    grep -a -E 'Loaded .*wineoss\.drv' "$LOG" && e2e_fail "a module wineoss.drv was loaded"
    e2e_log "ok: the library beside the exe was not loaded"
}

# Wine's sound system takes the first driver that reaches a sound server and looks no further: the
# test run's own server (tools/wine/with-xvfb.sh) is kept from the game with its Pulse driver off.
E2E_WINE_LOG=$LOG e2e_start WINEDEBUG=+loaddll,+mmdevapi WINEDLLOVERRIDES="winepulse.drv=d;mscoree,mshtml="
e2e_case "the first sound cue looks for a driver by name, not beside the exe" planted_library_not_loaded
e2e_exit_case
e2e_finish

#!/usr/bin/env bash
# The real exe under Wine when the world around it is not as it should be:
#   (a) no sound device: Wine's audio drivers switched off (WINEDLLOVERRIDES). The cues find no
#       driver; the game plays on unchanged: marks, results and scores show, the sound button still
#       hides and shows the speaker picture;
#   (b) no help file beside the exe: the help button shows the box "Help file could not be
#       opened..." titled "Error - Morvandel+", with no owner; the game takes clicks while it is
#       open, and goes on after it is closed;
#   (c) an unusual install folder: a long path with spaces and characters outside ASCII that the
#       ANSI code page (1252) holds; the game starts and plays there, and its help button opens the
#       help file from there (the viewer's window "morvandel-help", started with that very path), a
#       second press gives the in-use box, and the folder is unchanged afterwards. The folder is
#       writable and the game's current folder, so that a file the game wrote beside itself or
#       into its current folder would show; the folders above it are read-only.
# Usage: tests/soak/faults.sh path/to/morvandel.exe   (the help file is taken from beside it)
# Runs on a private Xvfb in $MORVANDEL_WINEPREFIX; needs the probe of the same build. Results and
# screenshots: build/soak-results/faults/. Last line: "N passed, M failed".
set -u
source "$(dirname "${BASH_SOURCE[0]}")/soak_lib.sh"

NO_AUDIO="winealsa.drv,winepulse.drv,wineoss.drv,winecoreaudio.drv=d;mscoree,mshtml="
# Below the results folder; every part has spaces or characters of code page 1252 beyond ASCII.
UNUSUAL="Jeux d'été/Morvandel Plus (copie)/Œuvres complètes – für Spieler « Ça » à 50 €/Sauvegarde n° 2, déjà vue"

# --- shared steps

# A Classic game of two people won by player one (X 12, O 17, X 13, O 18, X 14), each mark waited
# for on the screen; then "PLAYER ONE WINS!" and player one's score box changed, the others not.
people_game_won() {
    local before cell mark=X
    e2e_shot before-game
    before=$E2E_SHOT
    e2e_click_button HUMAN
    e2e_click_button CLASSIC
    e2e_click_cell 18 3
    e2e_wait started 5 e2e_no_status || e2e_fail "a right click did not start a game"
    for cell in 12 17 13 18 14; do
        e2e_click_cell "$cell"
        e2e_wait "$mark-in-$cell" 5 e2e_cell_is "$cell" "$mark" ||
            e2e_fail "no $mark in cell $cell: $(screen cell "$E2E_SHOT" "$cell")"
        [ "$mark" = X ] && mark=O || mark=X
    done
    e2e_wait result 5 e2e_is_status "$E2E_STATUS_PLAYER_ONE_WINS" ||
        e2e_fail "the status line shows $(screen status "$E2E_SHOT" | cut -f1)"
    e2e_log "ok: X 12, O 17, X 13, O 18, X 14 shown; $E2E_STATUS_PLAYER_ONE_WINS"
    e2e_scores_after "$before" "$E2E_SHOT" ONE
}

# A right click starts a game (after End Game), and a click on cell 13 shows an X. The right click
# goes to cell 2, away from where Wine puts message boxes (the middle of the screen).
game_goes_on() {
    e2e_click_button END_GAME
    e2e_click_cell 2 3
    e2e_wait new-game 5 e2e_cell_is 13 empty || e2e_fail "a right click did not start a new game"
    e2e_click_cell 13
    e2e_wait x-in-13 5 e2e_cell_is 13 X || e2e_fail "a click on cell 13 shows no X: $(screen cell "$E2E_SHOT" 13)"
    e2e_log "ok: a right click started a game and a click on cell 13 shows an X"
}

# --- (a) no sound device

# Two clicks in a row at the very same spot are avoided: xdotool's mousemove --sync then waits
# some 15 s for a move that never comes. press_beside NAME DX DY: a click DX, DY from the middle of
# the picture button NAME.
press_beside() {
    local place=E2E_BUTTON_$1 x y w h
    read -r x y w h <<<"${!place}"
    e2e_click $((x + w / 2 + $2)) $((y + h / 2 + $3))
}

sound_button_still_works() {
    press_beside SOUND -2 -2 # off
    e2e_wait speaker-hidden 5 speaker_is hidden || e2e_fail "the speaker picture did not disappear"
    press_beside SOUND 2 2 # on again
    e2e_wait speaker-shown 5 speaker_is shown || e2e_fail "the speaker picture did not come back"
    e2e_log "ok: the sound button hides and shows the speaker picture"
}
speaker_is() { # hidden|shown SHOT: the left part of the speaker picture, 51x36 beside the sound button
    local d x y picture
    read -r x y _ _ picture <<<"$E2E_SPEAKER"
    d=$(screen picture "$2" "$x" "$y" "$picture" 0 0 51 36)
    if [ "$1" = shown ]; then awk -v d="$d" 'BEGIN { exit !(d < 2) }'; else awk -v d="$d" 'BEGIN { exit !(d > 10) }'; fi
}

plus_game_against_the_computer() {
    e2e_click_button COMPUTER
    e2e_click_button PLUS
    e2e_click_button NEW_GAME
    e2e_wait plus-started 5 e2e_no_status || e2e_fail "New Game did not start a game"
    SCORES=$(screen scores "$E2E_SHOT")
    local order
    order=$(seq 1 25 | shuf | paste -sd' ')
    e2e_log "clicks on the cells in the order $order; score boxes before: $SCORES"
    # shellcheck disable=SC2086
    plus_against_the_computer plus $order
    e2e_log "ok: $PLUS_BOARD, ROUND OVER, score boxes $SCORES as worked out from the rules"
}

no_driver_loaded() {
    local log=$E2E_DIR/wine-no-sound.log
    grep -E 'Loaded .*(WINMM|winmm)\.dll' "$log" >/dev/null || e2e_fail "winmm was never loaded (see $log)"
    grep -E 'Loaded .*mmdevapi\.dll' "$log" >/dev/null || e2e_fail "the cues never reached the sound system (see $log)"
    if grep -E 'Loaded .*(winealsa|winepulse|wineoss|winecoreaudio)\.drv' "$log"; then
        e2e_fail "an audio driver was loaded although switched off"
    fi
    e2e_log "ok: winmm and mmdevapi loaded, no audio driver; Wine says: $(grep -m 1 -o 'err:mmdevapi:.*' "$log" | tr -d '\r')"
}

# --- (b) no help file

help_error_box() {
    press_beside HELP 0 0
    e2e_find_window '^Error - Morvandel\+$' 10 >/dev/null || {
        soak_root_shot no-error-box
        e2e_fail "no window titled \"Error - Morvandel+\" within 10s"
    }
    soak_root_shot error-box
    soak_expect_box "Error - Morvandel+" "Help file could not be opened..."
    xdotool search --name '^morvandel-help$' >/dev/null && e2e_fail "a help window opened"
    e2e_log "ok: the box is at $BOX_RECT (screen x y w h)"
    echo "$BOX_RECT" >"$E2E_DIR/box-rect"
}

clicks_while_the_box_is_open() {
    # Cell 7 lies outside the box, which Wine centres on the screen.
    xdotool search --name '^Error - Morvandel\+$' >/dev/null || e2e_fail "the error box is not open"
    e2e_click_button HUMAN
    e2e_click_cell 6 3
    e2e_click_cell 7
    e2e_wait x-in-7 5 e2e_cell_is 7 X || e2e_fail "with the box open, a right click and a click on cell 7 show no X"
    soak_root_shot box-and-game
    e2e_log "ok: with the box open, a right click started a game and a click on cell 7 shows an X"
}

close_error_box() { soak_box_button "Error - Morvandel+" OK; }

# --- (c) unusual install folder

UNUSUAL_ROOT=
make_unusual_folder() {
    UNUSUAL_ROOT=$E2E_DIR/install
    local dir=$UNUSUAL_ROOT/$UNUSUAL help
    help=$(dirname "$ORIGINAL_EXE")/morvandel-help.chm
    [ -f "$help" ] || { echo "faults: no help file at $help (build the target morvandel_help_beside_exe)" >&2; return 1; }
    mkdir -p "$dir" && cp "$ORIGINAL_EXE" "$help" "$dir/" || return 1
    # The folders above the install folder are read-only; the install folder itself stays writable,
    # where a write of the game would land (and is its current folder when it runs).
    chmod a-w "$UNUSUAL_ROOT/Jeux d'été" "$(dirname "$dir")" "$(dirname "$(dirname "$dir")")"
    UNUSUAL_EXE=$dir/morvandel.exe
    find "$UNUSUAL_ROOT" -printf '%p %s %m %T@\n' | sort >"$E2E_DIR/install-before.txt"
}
unmake_unusual_folder() {
    [ -n "$UNUSUAL_ROOT" ] && [ -d "$UNUSUAL_ROOT" ] || return 0
    chmod -R u+w "$UNUSUAL_ROOT" 2>/dev/null
}

help_opens_there() {
    local windows_path expected hh
    windows_path="Z:$(tr / '\\' <<<"$(dirname "$UNUSUAL_EXE")")\\morvandel-help.chm"
    e2e_log "help file: $windows_path (${#windows_path} characters)"
    press_beside HELP 0 0
    morvandel_wait_until 30 help_or_error_shown
    xdotool search --name '^Error - Morvandel\+$' >/dev/null 2>&1 && {
        soak_root_shot error-box
        e2e_fail "the help button showed \"Error - Morvandel+\": the help file was not found there"
    }
    soak_root_shot help-window
    xdotool search --onlyvisible --name '^morvandel-help$' >/dev/null 2>&1 ||
        e2e_fail "no window \"morvandel-help\" within $(morvandel_scaled 30)s"
    e2e_log "ok: the window \"morvandel-help\" is shown (the viewer shows it only for a help file it could open)"
    # The viewer's Windows command line, as Wine shows it for the process (also when mangled).
    hh=$(for f in /proc/[0-9]*/cmdline; do tr '\0' ' ' <"$f" 2>/dev/null; echo; done |
        grep -a 'hh\.exe.*Sauvegarde n' | head -n 1 | sed 's/ *$//')
    expected="C:\\windows\\hh.exe $windows_path"
    e2e_expect "the viewer's command line" "$hh" "$expected"
}

help_or_error_shown() {
    xdotool search --name '^Error - Morvandel\+$' >/dev/null 2>&1 ||
        xdotool search --onlyvisible --name '^morvandel-help$' >/dev/null 2>&1
}

second_press_in_use() {
    press_beside HELP -2 2
    e2e_find_window '^System - Permission Denied$' 10 >/dev/null || {
        soak_root_shot no-in-use-box
        e2e_fail "no window titled \"System - Permission Denied\" within 10s"
    }
    soak_root_shot in-use-box
    soak_expect_box "System - Permission Denied" "terminating request... help program is currently in use."
    soak_box_button "System - Permission Denied" OK
    e2e_expect "help windows" "$(xdotool search --name '^morvandel-help$' | wc -l)" 1
}

folder_unchanged() {
    find "$UNUSUAL_ROOT" -printf '%p %s %m %T@\n' | sort >"$E2E_DIR/install-after.txt"
    diff "$E2E_DIR/install-before.txt" "$E2E_DIR/install-after.txt" || e2e_fail "the install folder changed"
    e2e_log "ok: $(wc -l <"$E2E_DIR/install-after.txt") entries unchanged (the install folder writable)"
}

faults_body() {
    e2e_begin faults "$1"
    ORIGINAL_EXE=$E2E_EXE
    e2e_on_exit unmake_unusual_folder

    echo "== (a) no sound device: WINEDLLOVERRIDES=$NO_AUDIO"
    E2E_WINE_LOG=$E2E_DIR/wine-no-sound.log e2e_start WINEDLLOVERRIDES="$NO_AUDIO" WINEDEBUG=+loaddll
    e2e_case "no sound device: a game of two people, won, scored" people_game_won
    e2e_case "no sound device: a Plus game against the computer to its end, scored" plus_game_against_the_computer
    e2e_case "no sound device: the sound button hides and shows the speaker" sound_button_still_works
    e2e_case "no sound device: the cues found no audio driver" no_driver_loaded
    e2e_exit_case

    echo "== (b) no help file beside the exe"
    mkdir -p "$E2E_DIR/no-help"
    cp "$ORIGINAL_EXE" "$E2E_DIR/no-help/"
    E2E_EXE=$E2E_DIR/no-help/$(basename "$ORIGINAL_EXE")
    e2e_start
    e2e_case "no help file: the help button shows the error box" help_error_box
    e2e_case "no help file: the game takes clicks while the box is open" clicks_while_the_box_is_open
    e2e_case "no help file: OK closes the box" close_error_box
    e2e_case "no help file: the game goes on (right click, X)" game_goes_on
    e2e_exit_case

    echo "== (c) install folder with a long, non-ASCII path (read-only above it)"
    make_unusual_folder || { echo "faults: cannot make the install folder" >&2; E2E_FAILED=$((E2E_FAILED + 1)); e2e_finish; }
    E2E_EXE=$UNUSUAL_EXE
    echo "  $E2E_EXE ($(echo -n "Z:$E2E_EXE" | wc -m) characters as a Windows path)"
    E2E_CWD=$(dirname "$UNUSUAL_EXE") e2e_start
    e2e_log "$(soak_probe | grep -o 'acp=[0-9]*') (the ANSI code page)"
    e2e_case "unusual folder: a game of two people, won, scored" people_game_won
    e2e_case "unusual folder: the help button opens the help file from there" help_opens_there
    e2e_case "unusual folder: a second press shows the in-use box" second_press_in_use
    e2e_exit_case
    e2e_case "unusual folder: nothing in it changed" folder_unchanged
    unmake_unusual_folder
    e2e_finish
}

# Makes an earlier run's folder writable again (an older run made it immutable), so that e2e_begin
# can remove it.
if [ -d "$E2E_RESULTS/faults/install" ]; then
    chattr -R -i "$E2E_RESULTS/faults/install" 2>/dev/null
    chmod -R u+w "$E2E_RESULTS/faults/install" 2>/dev/null
fi
soak_main faults faults_body "$@"; exit  # on one line: bash has read it all before it runs

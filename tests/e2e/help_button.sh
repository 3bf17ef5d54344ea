#!/usr/bin/env bash
# The help button ("?" at the top right), pressed with the real mouse:
#   - with morvandel-help.chm beside the exe it opens the help viewer, a window titled
#     "morvandel-help" (Wine's hh.exe, a process of its own);
#   - pressed again while the viewer is open it shows the box "System - Permission Denied" and opens
#     nothing; Return closes the box;
#   - once the viewer is closed the button opens it again;
#   - the exe copied to a folder without the help file: the button shows "Error - Morvandel+", and
#     after that box the game goes on (a right click starts a game);
#   - the viewer gets the help file's path as it is from an ordinary folder, and its short (8.3) form
#     from folders named in scripts that the viewer's code page lacks (Cyrillic, Japanese, an emoji),
#     where the game starts and its help opens too; without the help file such a folder gives
#     "Error - Morvandel+" as well.
# Every viewer opened here is closed by its window at the end, and its process must end with it.
# Usage: help_button.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when it is unset)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin help_button "$@"

VIEWER_TITLE='^morvandel-help$'
IN_USE_TITLE='^System - Permission Denied$'
ERROR_TITLE='^Error - Morvandel\+$'
HELP_FILE=$(dirname "$E2E_EXE")/morvandel-help.chm
# The process ids of the viewers opened, one a line, for the check that none is left.
VIEWERS=$E2E_DIR/viewers
: >"$VIEWERS"

# The help button shows its own picture: nothing covers it, and it is not held down.
help_button_shown() {
    local x y picture
    read -r x y _ _ <<<"$E2E_BUTTON_HELP"
    read -r picture _ <<<"$E2E_PICTURES_HELP"
    e2e_shot "$1"
    e2e_expect_below "help button shows its picture" "$(screen picture "$E2E_SHOT" "$x" "$y" "$picture")" 2
}

# The viewer processes of our help file: a viewer the game starts exists as a process by the time
# the game has handled the press (the viewer's window comes seconds later).
viewer_processes() {
    local pid count=0
    for pid in $(pgrep -f 'hh\.exe'); do
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$(tr / '\\' <<<"$HELP_FILE")" && count=$((count + 1))
    done
    echo "$count"
}

# open_viewer LABEL: presses the help button and waits for the viewer; its window in VIEWER.
open_viewer() {
    help_button_shown "$1-before"
    e2e_press_help
    # hh.exe starts in a second or two; the first start in a fresh prefix takes longer.
    local start
    start=$(e2e_now)
    VIEWER=$(e2e_find_window "$VIEWER_TITLE" 20) ||
        { e2e_shot "$1-no-viewer" root; e2e_fail "no window titled morvandel-help 20s after the help button"; }
    local pid
    pid=$(xdotool getwindowpid "$VIEWER" 2>/dev/null)
    echo "${pid:-unknown}" >>"$VIEWERS"
    e2e_shot "$1" root
    VIEWER_COMMAND=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//')
    e2e_log "ok: viewer window $VIEWER (process ${pid:-unknown}: $VIEWER_COMMAND) $(e2e_since "$start")s after the help button"
    e2e_expect "help viewer windows" "$(e2e_count_windows "$VIEWER_TITLE")" 1
}

# close_viewer LABEL: closes the viewer VIEWER by its window and checks that its process ends.
close_viewer() {
    local pid start
    pid=$(xdotool getwindowpid "$VIEWER" 2>/dev/null)
    start=$(e2e_now)
    e2e_close_window "$VIEWER" || e2e_fail "no point of the viewer window is on top to click"
    # Wine waits 2 seconds for a window manager before a closed window goes from a bare Xvfb.
    e2e_window_gone "$VIEWER" 10 || { e2e_shot "$1-still-open" root; e2e_fail "the viewer is still open 10s after Alt+F4"; }
    e2e_log "ok: viewer window closed after $(e2e_since "$start")s"
    if [ -n "$pid" ]; then
        morvandel_wait_until 10 e2e_process_gone "$pid" ||
            e2e_fail "the viewer's process $pid still runs $(morvandel_scaled 10)s after its window closed"
        e2e_log "ok: viewer process $pid ended after $(e2e_since "$start")s"
    fi
    e2e_shot "$1"
}

# Returns a box with Return and checks that it goes.
close_box() {
    local box=$1 what=$2 start
    start=$(e2e_now)
    e2e_key Return
    e2e_window_gone "$box" 6 || { e2e_shot "$what-still-open" root; e2e_fail "the box '$what' is still open 6s after Return"; }
    e2e_log "ok: Return closed the box '$what' ($(e2e_since "$start")s)"
}

help_opens_viewer() {
    [ -f "$HELP_FILE" ] || e2e_fail "no help file at $HELP_FILE (build the target morvandel_help_beside_exe)"
    [ "$(e2e_count_windows "$VIEWER_TITLE")" -eq 0 ] || e2e_fail "a window titled morvandel-help is already open"
    open_viewer viewer-open
    e2e_expect "the viewer's command line" "$VIEWER_COMMAND" "C:\\windows\\hh.exe $(windows_path "$(dirname "$E2E_EXE")")\\morvandel-help.chm"
}
windows_path() { echo "Z:$(tr / '\\' <<<"$1")"; }

# From a folder whose name the viewer's code page cannot spell, the viewer gets the short form of
# the path: plain ASCII, with a "~" in the folder's short name.
help_opens_from_odd_folder() {
    open_viewer viewer-open-odd
    [[ "$VIEWER_COMMAND" == 'C:\windows\hh.exe Z:\'* && "$VIEWER_COMMAND" == *'~'* ]] &&
        LC_ALL=C grep -qx '[ -~]*' <<<"$VIEWER_COMMAND" ||
        e2e_fail "the viewer's command line is not the short path: $VIEWER_COMMAND"
    e2e_log "ok: the viewer was given the short path"
    close_viewer viewer-closed-odd
}

second_press_in_use() {
    VIEWER=$(e2e_find_window "$VIEWER_TITLE" 0) || e2e_fail "the viewer is not open"
    help_button_shown in-use-before
    e2e_press_help
    local box
    box=$(e2e_find_window "$IN_USE_TITLE" 5) ||
        { e2e_shot in-use-missing root; e2e_fail "no box 'System - Permission Denied' 5s after the help button"; }
    e2e_shot in-use-box root
    e2e_log "ok: box 'System - Permission Denied' ($box)"
    e2e_expect "help viewer windows while the box is open" "$(e2e_count_windows "$VIEWER_TITLE")" 1
    close_box "$box" "System - Permission Denied"
    e2e_settle
    e2e_expect "help viewer processes after the box, once the game has handled every input" "$(viewer_processes)" 1
    e2e_expect "help viewer windows after the box" "$(e2e_count_windows "$VIEWER_TITLE")" 1
    help_button_shown in-use-closed
}

reopen_after_close() {
    VIEWER=$(e2e_find_window "$VIEWER_TITLE" 0) || e2e_fail "the viewer is not open"
    close_viewer viewer-closed
    open_viewer viewer-reopened
    close_viewer viewer-closed-again
}

no_help_file_error() {
    [ ! -e "$(dirname "$E2E_EXE")/morvandel-help.chm" ] || e2e_fail "$(dirname "$E2E_EXE") has a help file"
    help_button_shown error-before
    e2e_press_help
    local box
    box=$(e2e_find_window "$ERROR_TITLE" 10) ||
        { e2e_shot error-missing root; e2e_fail "no box 'Error - Morvandel+' 10s after the help button"; }
    e2e_shot error-box root
    e2e_log "ok: box 'Error - Morvandel+' ($box)"
    e2e_expect "help viewer windows" "$(e2e_count_windows "$VIEWER_TITLE")" 0
    close_box "$box" "Error - Morvandel+"
}

game_goes_on() {
    e2e_click_cell 18 3
    e2e_wait right-click-after-error 5 e2e_no_status ||
        e2e_fail "the status line still reads '$(screen status "$E2E_SHOT" | cut -f1)' after a right click"
    e2e_log "ok: a right click started a game"
    e2e_click_cell 13
    e2e_wait x-after-error 5 e2e_cell_is 13 X || e2e_fail "no X on cell 13 after a click on it"
    e2e_log "ok: a click on cell 13 placed an X"
}

# Closes every viewer still open, by its window, and ends any viewer process that outlives it.
close_all_viewers() {
    local wid pid
    for wid in $(xdotool search --onlyvisible --name "$VIEWER_TITLE" 2>/dev/null); do
        echo "  closing a help viewer left open ($wid)" >&2
        e2e_close_window "$wid" && e2e_window_gone "$wid" 10
    done
    while read -r pid; do
        [[ $pid =~ ^[0-9]+$ ]] || continue
        if ! morvandel_wait_until 10 e2e_process_gone "$pid"; then
            echo "  stopping the viewer process $pid" >&2
            kill "$pid" 2>/dev/null
        fi
    done <"$VIEWERS"
}

# However the script ends: no viewer left open, no copy of the exe left behind.
e2e_on_exit 'close_all_viewers; rm -rf "$E2E_DIR/without-help" "$E2E_DIR/odd"'

e2e_start
e2e_case "the help button opens the help viewer" help_opens_viewer
e2e_case "a second press shows 'System - Permission Denied' and opens nothing" second_press_in_use
e2e_case "closing the viewer lets the help button open it again" reopen_after_close
close_all_viewers
e2e_exit_case

# The same exe alone in a folder of its own, without the help file.
mkdir -p "$E2E_DIR/without-help"
cp "$E2E_EXE" "$E2E_DIR/without-help/"
E2E_EXE=$E2E_DIR/without-help/$(basename "$E2E_EXE")
e2e_start
e2e_case "without the help file the help button shows 'Error - Morvandel+'" no_help_file_error
e2e_case "the game goes on after the error box" game_goes_on
e2e_exit_case

# Folders named in Cyrillic, Japanese and with an emoji, with the exe and its help file; the last
# one once more without the help file.
ORIGINAL_EXE=$E2E_EXE
for folder in "Игры" "ゲーム" "🎲 Spiele" "Игры без справки"; do
    mkdir -p "$E2E_DIR/odd/$folder"
    cp "$ORIGINAL_EXE" "$E2E_DIR/odd/$folder/"
    E2E_EXE=$E2E_DIR/odd/$folder/$(basename "$ORIGINAL_EXE")
    e2e_start
    if [ "$folder" = "Игры без справки" ]; then
        e2e_case "in the folder \"$folder\" without the help file: 'Error - Morvandel+'" no_help_file_error
    else
        cp "$HELP_FILE" "$E2E_DIR/odd/$folder/"
        e2e_case "in the folder \"$folder\" the help button opens the help viewer" help_opens_from_odd_folder
    fi
    e2e_exit_case
done
e2e_finish

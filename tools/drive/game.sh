# shellcheck shell=bash disable=SC2034  # the E2E_* places are read by the scripts that source this
# The real game under Wine on the current X display: started, found on the screen, driven with real
# mouse and key input (xdotool), read off the screen (screen.py) and stopped, by the end-to-end tests
# still written as scripts (tests/e2e/lib.sh adds their cases and checks), the soak and bench/run.sh.
# The pytest layers drive it in Python (morvandel_drive beside this file), which also listens to the
# game. Source this file, then:
#     e2e_begin NAME EXE                # the results folder $E2E_RESULTS/NAME, the exe, the wait scale
#     e2e_start                         # starts the game, waits until its window is shown and painted
#     e2e_click_cell 13; e2e_wait LABEL 5 e2e_cell_is 13 X || ...
#     e2e_stop                          # Exit Game; or e2e_finish, which prints the counts and exits
# However the script ends, the game it started is stopped (e2e_on_exit adds more to do then).

E2E_DRIVE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../wine/env.sh
source "$E2E_DRIVE_DIR/../wine/env.sh"
E2E_PY=/usr/bin/python3
E2E_RESULTS=${E2E_RESULTS:-$MORVANDEL_ROOT/build/e2e-results}
E2E_TITLE=MORVANDEL_plus
E2E_START_TIMEOUT=${E2E_START_TIMEOUT:-60}
export E2E_CACHE=${E2E_CACHE:-$MORVANDEL_ROOT/build/e2e-cache}

# Where the controls sit (client pixels), read from layout.txt, which is printed from the game's own
# ui/layout.h: E2E_CELL_X and E2E_CELL_Y (the cells' columns and rows), E2E_CELL_W, E2E_CELL_H,
# E2E_STATUS_LINE, E2E_SCORE_<ONE|TWO|COMPUTER|DRAWS> and E2E_BUTTON_<NAME> as "x y w h",
# E2E_PICTURES_<NAME> (a button's normal and pressed picture), E2E_BUTTON_NAMES, E2E_SPEAKER
# ("x y w h picture").
E2E_BUTTON_NAMES=()
while read -r kind name rest; do
    case $kind in
        cell_columns) read -ra E2E_CELL_X <<<"$name $rest" ;;
        cell_rows) read -ra E2E_CELL_Y <<<"$name $rest" ;;
        cell_size) E2E_CELL_W=$name E2E_CELL_H=$rest ;;
        status_line) E2E_STATUS_LINE="$name $rest" ;;
        speaker) E2E_SPEAKER="$name $rest" ;;
        score) printf -v "E2E_SCORE_$name" '%s' "$rest" ;;
        button)
            E2E_BUTTON_NAMES+=("$name")
            read -r x y w h normal pressed <<<"$rest"
            printf -v "E2E_BUTTON_$name" '%s' "$x $y $w $h"
            printf -v "E2E_PICTURES_$name" '%s' "$normal $pressed"
            ;;
    esac
done <"$E2E_DRIVE_DIR/layout.txt"
unset kind name rest x y w h normal pressed
[ "${#E2E_BUTTON_NAMES[@]}" -eq 11 ] && [ "${#E2E_CELL_X[@]}" -eq 5 ] ||
    { echo "game.sh: cannot read the layout from $E2E_DRIVE_DIR/layout.txt" >&2; exit 2; }

# The nine Classic cells and the status line's texts, read from rules.txt, which is printed from the
# game's own headers: E2E_CENTRE (in the order the scripts write a Classic board) and
# E2E_STATUS_<NAME> (START, PLAYER_ONE_WINS, PLAYER_TWO_WINS, COMPUTER_WINS, DRAW, ROUND_OVER). Which
# text a board calls for is the referee's (tests/support/referee.py).
while IFS=$'\t' read -r kind name text; do
    case $kind in
        centre_cells) read -ra E2E_CENTRE <<<"$name" ;;
        status) printf -v "E2E_STATUS_$name" '%s' "$text" ;;
    esac
done <"$E2E_DRIVE_DIR/rules.txt"
unset kind name text
[ "${#E2E_CENTRE[@]}" -eq 9 ] && [ -n "${E2E_STATUS_ROUND_OVER:-}" ] ||
    { echo "game.sh: cannot read the rules from $E2E_DRIVE_DIR/rules.txt" >&2; exit 2; }

screen() { "$E2E_PY" "$E2E_DRIVE_DIR/screen.py" "$@"; }

e2e_now() { date +%s.%N; }
e2e_since() { awk -v a="$1" -v b="$(e2e_now)" 'BEGIN { printf "%.2f", b - a }'; }

e2e_log() { echo "  $*"; }

# Every wait here goes through morvandel_wait_until (tools/wine/env.sh): a limit in seconds for the
# 64-bit build, stretched by MORVANDEL_WAIT_SCALE, which e2e_begin sets for the exe under test (more
# for a 32-bit build that runs under an emulator, see morvandel_wait_scale); morvandel_scaled SECONDS
# says how long that is.

# Ends the current case (a subshell), or the script outside a case, with a message; the screenshots
# stay where they are.
e2e_fail() {
    echo "  FAIL: $*" >&2
    [ -n "${E2E_SHOT:-}" ] && echo "  last screenshot: $E2E_SHOT" >&2
    exit 1
}

# However a script ends (its last case, a failure, Ctrl-C, a kill), nothing it started keeps running:
# the game it started is stopped by its process id, then the commands given to e2e_on_exit run
# (viewers, folders). e2e_begin sets this up, in the shell that will start the game.
E2E_ON_EXIT=()
e2e_on_exit() { E2E_ON_EXIT+=("$1"); } # e2e_on_exit COMMAND (a string, run with eval)
e2e_cleanup() {
    local command
    trap - EXIT
    if e2e_running; then
        echo "  stopping the game (pid $E2E_PID)" >&2
        kill "$E2E_PID" 2>/dev/null
        morvandel_wait_until 5 e2e_ended || kill -KILL "$E2E_PID" 2>/dev/null
    fi
    for command in "${E2E_ON_EXIT[@]}"; do eval "$command"; done
}

# e2e_begin NAME EXE: results folder, counters, the exe to run.
e2e_begin() {
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    E2E_NAME=$1
    E2E_EXE=${2:-}
    [ -n "$E2E_EXE" ] || { echo "usage: $0 path/to/morvandel.exe" >&2; exit 2; }
    [ -f "$E2E_EXE" ] || { echo "$E2E_NAME: no executable at $E2E_EXE" >&2; exit 2; }
    E2E_EXE=$(cd "$(dirname "$E2E_EXE")" && pwd)/$(basename "$E2E_EXE")
    [ -n "${DISPLAY:-}" ] || { echo "$E2E_NAME: no DISPLAY" >&2; exit 2; }
    MORVANDEL_WAIT_SCALE=$(morvandel_wait_scale "$E2E_EXE")
    if ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
        echo "$E2E_NAME: xdotool and ImageMagick are needed: run tools/setup.sh" >&2
        exit 2
    fi
    E2E_DIR=$E2E_RESULTS/$E2E_NAME
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR" "$E2E_CACHE"
    echo 0 >"$E2E_DIR/.step"
    E2E_PASSED=0
    E2E_FAILED=0
    E2E_PID=
    E2E_BEGUN=$(e2e_now)
    echo "== $E2E_NAME ($E2E_EXE on $DISPLAY, waits x$MORVANDEL_WAIT_SCALE)"
}

# The next step number, shared by all cases through a file (cases run in subshells).
e2e_step() {
    local n
    n=$(($(cat "$E2E_DIR/.step") + 1))
    echo "$n" >"$E2E_DIR/.step"
    printf '%02d' "$n"
}

# Finds the game window and its origin on the screen: E2E_WID, E2E_X, E2E_Y, E2E_W, E2E_H. Once the
# script has started the game, only a window of that process counts (Wine gives its X windows the
# process id as _NET_WM_PID): another game on the same display is not ours.
e2e_origin() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    E2E_WID=$(xdotool search --onlyvisible ${E2E_PID:+--pid "$E2E_PID"} --name "^$E2E_TITLE\$" 2>/dev/null | head -n 1)
    [ -n "$E2E_WID" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
    E2E_X=$X E2E_Y=$Y E2E_W=$WIDTH E2E_H=$HEIGHT
}

e2e_running() { [ -n "${E2E_PID:-}" ] && kill -0 "$E2E_PID" 2>/dev/null; }
e2e_ended() { ! e2e_running; }
e2e_process_gone() { ! kill -0 "$1" 2>/dev/null; } # PID

# e2e_shot LABEL: a screenshot of the window (800x544 at its origin) into the results folder;
# its path in E2E_SHOT. With a second argument "root" the whole screen is kept as well.
e2e_shot() {
    e2e_origin || e2e_fail "the game window is gone"
    E2E_SHOT=$E2E_DIR/$(e2e_step)-$1.png
    if [ "${2:-}" = root ]; then
        screen shot "$E2E_SHOT" "$E2E_X" "$E2E_Y" "${E2E_SHOT%.png}-screen.png" >/dev/null
    else
        screen shot "$E2E_SHOT" "$E2E_X" "$E2E_Y" >/dev/null
    fi
}

# e2e_wait LABEL SECONDS COMMAND [ARGS...]: takes screenshots until COMMAND ARGS SHOT succeeds.
# Only the last screenshot of the wait is kept, as NN-LABEL.png. Returns 1 on timeout.
e2e_wait() {
    local label=$1 seconds=$2
    shift 2
    morvandel_wait_until "$seconds" e2e_shot_shows "$E2E_DIR/$(e2e_step)-$label.png" "$label" "$@"
}
# e2e_shot_shows PATH LABEL COMMAND [ARGS...]: a screenshot of the window into PATH (E2E_SHOT), then
# COMMAND ARGS PATH.
e2e_shot_shows() {
    e2e_origin || e2e_fail "the game window is gone (waiting for: $2)"
    E2E_SHOT=$1
    screen shot "$E2E_SHOT" "$E2E_X" "$E2E_Y" >/dev/null
    "${@:3}" "$E2E_SHOT"
}

# e2e_click X Y [BUTTON]: a real click at client coordinates (button 1 left, 3 right).
e2e_click() {
    e2e_origin || e2e_fail "the game window is gone"
    xdotool mousemove --sync $((E2E_X + $1)) $((E2E_Y + $2)) click "${3:-1}"
}

# e2e_click_button NAME [BUTTON]: a click in the middle of the picture button NAME (NEW_GAME, ...).
e2e_click_button() {
    local place=E2E_BUTTON_$1 x y w h
    [ -n "${!place:-}" ] || e2e_fail "no button $1"
    read -r x y w h <<<"${!place}"
    e2e_click $((x + w / 2)) $((y + h / 2)) "${2:-1}"
}

# e2e_press_help: a press of the help button. The pointer first leaves the button: Wine passes on a
# click that comes without a move only some 15 seconds later, and the pointer may still be there from
# the last press.
e2e_press_help() {
    local x y w h
    read -r x y w h <<<"$E2E_BUTTON_HELP"
    e2e_origin || e2e_fail "the game window is gone"
    xdotool mousemove --sync $((E2E_X + x + w / 2)) $((E2E_Y + y + h + 20))
    e2e_click_button HELP
}

# e2e_cell_middle N: the client point in the middle of cell N, as "x y".
e2e_cell_middle() {
    echo $((E2E_CELL_X[($1 - 1) % 5] + E2E_CELL_W / 2)) $((E2E_CELL_Y[($1 - 1) / 5] + E2E_CELL_H / 2))
}

# e2e_click_cell N [BUTTON]: a click in the middle of cell N.
e2e_click_cell() {
    # shellcheck disable=SC2046
    e2e_click $(e2e_cell_middle "$1") "${2:-1}"
}

# e2e_settle: waits for a sign that the game has handled every input sent before: a click on the
# plain face at the bottom right (no cell, no control: it changes nothing but gives the main window
# the keyboard; the help viewer, when open, does not cover it) and the Right key, which moves the window 2 pixels only once the game gets to it;
# the Left key then puts it back. Input is handled in the order it comes, so a check that something
# did NOT happen, made after e2e_settle, cannot pass before a late change arrives.
e2e_settle() {
    local x0 y0
    e2e_origin || e2e_fail "the game window is gone"
    x0=$E2E_X y0=$E2E_Y
    # A random spot: a click at the very spot of the last one reaches Wine only some 15 s later.
    e2e_click $((700 + RANDOM % 90)) $((485 + RANDOM % 50))
    e2e_key Right
    e2e_wait_origin $((x0 + 2)) "$y0" 10 || e2e_fail "the window did not move on the Right key: inputs not handled"
    e2e_key Left
    e2e_wait_origin "$x0" "$y0" 10 || e2e_fail "the window did not move back on the Left key"
}

# e2e_wait_origin X Y SECONDS: waits until the game window's origin is at X, Y.
e2e_wait_origin() { MORVANDEL_WAIT_INTERVAL=0.05 morvandel_wait_until "$3" e2e_origin_is "$1" "$2"; }
e2e_origin_is() { e2e_origin && [ "$E2E_X,$E2E_Y" = "$1,$2" ]; } # X Y

e2e_key() { xdotool key "$@"; }

# Checks on a screenshot, usable as e2e_wait commands (screenshot last).
e2e_is_status() { [ "$(screen status "$2" "${@:3}" | cut -f1)" = "$1" ]; }  # TEXT SHOT
e2e_no_status() { [ "$(screen status "$1" | cut -f1)" = none ]; }           # SHOT
e2e_cell_is() { [ "$(screen cells "$3" "$1")" = "$2" ]; }                   # CELL STATE SHOT

# The window is there and painted: face, a picture button and the status text are on the screen.
e2e_is_painted() { [ "$(screen painted "$1")" = yes ]; }

# The whole board, status and score boxes read as one line ("XO...(25)|TEXT|ONE TWO COMPUTER DRAWS").
e2e_board_is() { [ "$(screen board "$2")" = "$1" ]; }                      # EXPECTED SHOT
# A game has just begun: every cell empty, no status text.
e2e_board_clear() { [[ "$(screen board "$1")" == .........................\|none\|* ]]; } # SHOT

# Windows other than the game's, found by their title (an extended regular expression, as
# xdotool takes it). e2e_find_window TITLE SECONDS: waits for a shown window with that title and
# prints its id; returns 1 on timeout. e2e_window_gone WINDOW SECONDS: waits until that window no
# longer exists; returns 1 on timeout.
e2e_find_window() { morvandel_wait_until "$2" e2e_shown_window "$1"; }
e2e_shown_window() { # TITLE: prints the id of a shown window with that title, if there is one
    local wid
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && echo "$wid"
}
e2e_window_gone() { morvandel_wait_until "$2" e2e_no_window "$1"; }
e2e_no_window() { ! xdotool getwindowname "$1" >/dev/null 2>&1; } # WINDOW
# e2e_close_window WINDOW: a click into the window (on a point where it is on top), then Alt+F4, as a
# player would close it. Returns 1 when no point of it could be clicked.
e2e_close_window() {
    # shellcheck disable=SC2034  # SCREEN comes with the geometry
    local X Y WIDTH HEIGHT SCREEN WINDOW point px py
    eval "$(xdotool getwindowgeometry --shell "$1")"
    # Its middle, its left and right parts, its bottom: the first one that the window itself holds.
    for point in "2 4 2 4" "1 8 2 4" "7 8 2 4" "2 4 7 8"; do
        read -r px dx py dy <<<"$point"
        xdotool mousemove --sync $((X + WIDTH * px / dx)) $((Y + HEIGHT * py / dy))
        eval "$(xdotool getmouselocation --shell 2>/dev/null | grep '^WINDOW=')"
        if [ "$WINDOW" = "$1" ]; then
            # Alt+F4 goes to Wine's foreground window: the clicked one, once Wine has handled the
            # click. Nothing outside Wine shows that moment on a bare Xvfb (the X focus stays with
            # the pointer, the window has no caption to turn active): a pause stands for it.
            xdotool click 1
            sleep 0.2
            xdotool key alt+F4
            return 0
        fi
    done
    return 1
}

# e2e_count_windows TITLE: how many shown windows have that title.
e2e_count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# e2e_start [VAR=VALUE...]: starts the exe in the project's Wine prefix on $DISPLAY (in the folder
# $E2E_CWD when set), with extra environment for Wine if given (e.g. WINEDLLOVERRIDES), and waits
# for its window to be shown and
# painted; counted as the script's first case. When that fails the script ends here. Wine's output
# goes to $E2E_WINE_LOG (wine.log in the results folder). Appends the two times to
# $E2E_RESULTS/start-times.txt.
e2e_start() {
    local name="the window is shown and painted" start shown painted answer problem=
    local log=${E2E_WINE_LOG:-$E2E_DIR/wine.log}
    echo "-- $name${*:+ ($*)}"
    morvandel_prefix_init || problem="cannot prepare the Wine prefix $MORVANDEL_WINEPREFIX"
    if [ -z "$problem" ] && e2e_origin; then
        problem="a window titled $E2E_TITLE is already on $DISPLAY"
    fi
    if [ -z "$problem" ]; then
        # The pointer waits in the screen's corner: a window that appears under a pointer which
        # then clicks without moving first gets that click from Wine only some 15 seconds later.
        xdotool mousemove --sync 0 0
        start=$(e2e_now)
        env -C "${E2E_CWD:-$PWD}" "$@" "$MORVANDEL_ROOT/tools/wine/run.sh" "$E2E_EXE" >>"$log" 2>&1 &
        E2E_PID=$!
        MORVANDEL_WAIT_INTERVAL=0.05 morvandel_wait_until "$E2E_START_TIMEOUT" e2e_shown_or_ended
        if e2e_origin; then
            shown=$(e2e_since "$start")
        elif e2e_ended; then
            local code=0
            wait "$E2E_PID" || code=$?
            problem="the game ended before showing its window, exit code $code (see $log)"
        else
            problem="no window titled $E2E_TITLE after $(morvandel_scaled "$E2E_START_TIMEOUT")s"
        fi
    fi
    if [ -z "$problem" ]; then
        # Captured again and again, with no pause between: the time of the first painted capture is
        # the start-up time reported below.
        E2E_SHOT=$E2E_DIR/$(e2e_step)-start-up.png
        MORVANDEL_WAIT_INTERVAL=0 morvandel_wait_until "$E2E_START_TIMEOUT" e2e_painted_since "$start"
        [ "$answer" = yes ] ||
            problem="the window was shown but not painted as expected within $(morvandel_scaled "$E2E_START_TIMEOUT")s: $E2E_SHOT"
    fi
    if [ -n "$problem" ]; then
        echo "  FAIL: $problem" >&2
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAIL: $E2E_NAME: $name; screenshots in $E2E_DIR"
        e2e_finish
    fi
    e2e_log "window shown after ${shown}s, painted after ${painted}s (pid $E2E_PID, window $E2E_WID)"
    echo "$E2E_NAME shown=$shown painted=$painted" >>"$E2E_RESULTS/start-times.txt"
    E2E_PASSED=$((E2E_PASSED + 1))
    echo "PASS: $E2E_NAME: $name (${painted}s, pid $E2E_PID)"
}

# The game's window is there, or its process has ended: the wait for the window can stop.
e2e_shown_or_ended() { e2e_origin || e2e_ended; }
# e2e_painted_since START: a capture of the window into E2E_SHOT shows it painted; in answer (yes or
# no) and painted (seconds from START to that capture), e2e_start's.
e2e_painted_since() {
    read -r answer painted < <(screen painted-at "$E2E_SHOT" "$E2E_X" "$E2E_Y" "$1")
    [ "$answer" = yes ]
}

# e2e_await_exit SECONDS: waits that long for the game to end (after Exit Game), then stops it by
# its pid. E2E_EXIT: the program's exit code, or "timeout" when it had to be stopped.
e2e_await_exit() {
    local code
    E2E_EXIT=
    if ! morvandel_wait_until "$1" e2e_ended; then
        echo "  the game still runs $(morvandel_scaled "$1")s after Exit Game; stopping pid $E2E_PID" >&2
        kill "$E2E_PID" 2>/dev/null
        E2E_EXIT=timeout
    fi
    wait "$E2E_PID" 2>/dev/null
    code=$?
    E2E_EXIT=${E2E_EXIT:-$code}
    E2E_PID=
}

# Ends the game through its Exit Game button; falls back to stopping it by its pid. Fails unless
# the program ended by itself with code 0.
e2e_stop() {
    e2e_running || return 0
    e2e_origin && e2e_click_button EXIT_GAME
    e2e_await_exit 10
    [ "$E2E_EXIT" = 0 ]
}

# Stops the game if it still runs, writes the counts for test_scripts.py and exits with the result. A
# script that ran no case at all fails.
e2e_finish() {
    if e2e_running; then
        kill "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    if [ $((E2E_PASSED + E2E_FAILED)) -eq 0 ]; then
        echo "FAIL: $E2E_NAME: no case ran"
        E2E_FAILED=1
    fi
    echo "$E2E_PASSED $E2E_FAILED" >"$E2E_DIR/counts"
    echo "$E2E_NAME: $E2E_PASSED passed, $E2E_FAILED failed in $(e2e_since "$E2E_BEGUN")s"
    [ "$E2E_FAILED" -eq 0 ]
    exit
}

# shellcheck shell=bash
# Shared by soak.sh and faults.sh: the end-to-end plumbing (tests/e2e/lib.sh) plus the probe that
# reads the game's process from outside, its message boxes, a Plus game against the computer checked
# click by click against the scoring model, and the script's own display and summary line. Source
# this file, then call soak_main NAME BODY "$@".

SOAK_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export E2E_RESULTS=${E2E_RESULTS:-$(cd "$SOAK_DIR/../.." && pwd)/build/soak-results}
# shellcheck source=../e2e/lib.sh
source "$SOAK_DIR/../e2e/lib.sh"

# plus_scores O_BOX SCORES BOARD...: the score boxes after a Plus game from the empty board, each BOARD
# the board after one click, as the referee works them out (tests/support/referee.py).
plus_scores() { "$E2E_PY" "$SOAK_DIR/../support/referee.py" plus-scores "$@"; }

# plus_answer_fits BEFORE AFTER CELL: the board AFTER (25 cells: X, O, .) is BEFORE with the X of a
# click on CELL and the computer's answer: one new O in a cell that was free (none once the grid is
# full), every other cell as it was.
plus_answer_fits() {
    local before=$1 after=$2 cell=$3 i new_o=0
    [ "${after:cell-1:1}" = X ] || return 1
    for ((i = 0; i < 25; i++)); do
        [ "$i" -eq $((cell - 1)) ] && continue
        if [ "${before:i:1}" = . ] && [ "${after:i:1}" = O ]; then
            new_o=$((new_o + 1))
        elif [ "${after:i:1}" != "${before:i:1}" ]; then
            return 1
        fi
    done
    if [[ $after == *.* ]]; then [ "$new_o" -eq 1 ]; else [ "$new_o" -eq 0 ]; fi
}

# soak_main NAME BODY EXE [ARGS...]: runs BODY EXE ARGS... on a private Xvfb of its own (whatever
# DISPLAY says: the soak needs an undisturbed screen), then prints "N passed, M failed" as the last
# line and exits non-zero when anything failed. BODY calls e2e_begin NAME ... and ends in e2e_finish.
soak_main() {
    local name=$1 body=$2
    shift 2
    morvandel_private_display "$0" "$@"
    [ -n "${1:-}" ] && [ -f "$1" ] || { echo "usage: $0 path/to/morvandel.exe ..." >&2; exit 2; }
    SOAK_PROBE=${MORVANDEL_PROBE:-$(cd "$(dirname "$1")/.." && pwd)/tests/soak/morvandel_probe.exe}
    [ -f "$SOAK_PROBE" ] || {
        echo "$name: no probe at $SOAK_PROBE (build the target morvandel_probe, or set MORVANDEL_PROBE)" >&2
        exit 2
    }
    export SOAK_PROBE
    soak_autorepeat_off || { echo "$name: cannot switch off the key repeat of $DISPLAY" >&2; exit 2; }
    ("$body" "$@")
    local rc=$? passed=0 failed=1
    [ -f "$E2E_RESULTS/$name/counts" ] && read -r passed failed <"$E2E_RESULTS/$name/counts"
    [ "$rc" -eq 0 ] || [ "$failed" -gt 0 ] || failed=1
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Switches off the X server's key repeat on our private display. A key press and its release are
# sent together, but under load xdotool can be held up between them for more than the repeat delay
# (660 ms on Xvfb); the server then adds repeated presses, which the game rightly takes as more
# arrow keys, and the window is no longer where the inputs put it.
soak_autorepeat_off() {
    "$E2E_PY" - <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
x11.XAutoRepeatOff(ctypes.c_void_p(display))
x11.XCloseDisplay(ctypes.c_void_p(display))
PY
}

# soak_probe [ARGS...]: the probe, run in the game's Wine prefix, on the game's window (E2E_WID, the
# X window of the process that e2e_start started). Its lines end in CR LF (the C runtime of
# Windows); the CRs are dropped.
soak_probe() {
    "$MORVANDEL_ROOT/tools/wine/run.sh" "$SOAK_PROBE" "$E2E_WID" "$@" 2>>"$E2E_DIR/probe.log" | tr -d "\r"
    return "${PIPESTATUS[0]}"
}

# soak_figures LABEL: the probe's figures of the game's process, plus what Linux sees of the Wine
# process: its anonymous resident memory (RssAnon, KiB) and its threads (each Wine thread commits
# about 3 MiB of private memory for its stacks), as one line "label gdi=.. windows=.. ..." in FIGURES,
# appended to figures.txt. Fails the case when any figure cannot be read. It sets a variable rather
# than printing: inside $(...) a failure would end only the substitution and leave an empty reading.
soak_figures() {
    local line anon threads key
    FIGURES=
    line=$(soak_probe) || e2e_fail "the probe found no game window (see $E2E_DIR/probe.log)"
    anon=$(awk '/^RssAnon:/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null)
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null)
    [[ $anon =~ ^[0-9]+$ && $threads =~ ^[0-9]+$ ]] || e2e_fail "cannot read /proc/$E2E_PID/status of the game"
    for key in gdi windows private; do
        [[ $(soak_field "$line" "$key") =~ ^[0-9]+$ ]] || e2e_fail "the probe gave no figure $key: $line"
    done
    FIGURES="$1 $line rss_anon_kib=$anon threads=$threads seconds=$(e2e_since "$E2E_BEGUN")"
    echo "$FIGURES" >>"$E2E_DIR/figures.txt"
}

# soak_field LINE KEY: the value of KEY=value in a figures line.
soak_field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<" $1"; }

# Message boxes of the game, read by the probe and closed with the real mouse.

# soak_box_button TITLE LABEL: clicks the button LABEL of the game's window TITLE (as the probe reads
# it), then waits until the window is gone.
soak_box_button() {
    local rect x y w h wid
    wid=$(e2e_find_window "^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1")\$" 0) || e2e_fail "no window \"$1\""
    rect=$(soak_probe box "$1" | sed -n "s/^button=$2\t//p" | head -n 1)
    [ -n "$rect" ] || e2e_fail "the window \"$1\" has no button $2"
    read -r x y w h <<<"$rect"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
    e2e_window_gone "$wid" 10 || e2e_fail "the window \"$1\" is still there 10s after $2"
    e2e_log "ok: $2 closed \"$1\""
}

# soak_expect_box TITLE TEXT: the probe's view of an open message box of the game: title, text, no
# owner, one OK. Its screen rectangle in BOX_RECT.
soak_expect_box() {
    local info
    info=$(soak_probe box "$1") || e2e_fail "the game has no window titled \"$1\""
    printf '    %s\n' "${info//$'\n'/$'\n'    }"
    e2e_expect "text of \"$1\"" "$(sed -n 's/^text=//p' <<<"$info")" "$2"
    e2e_expect "owner of \"$1\"" "$(sed -n 's/^owner=//p' <<<"$info")" none
    e2e_expect "buttons of \"$1\"" "$(sed -n 's/^button=\([^\t]*\).*/\1/p' <<<"$info" | paste -sd,)" OK
    BOX_RECT=$(sed -n 's/^rect=//p' <<<"$info")
}

# --- A Plus game against the computer, click by click

# plus_board_answered CELL: reads the board now (screen cells-at) until it shows the X on CELL and
# exactly one new O in a cell that was free before (none once the grid is full), every other cell as
# in PLUS_BOARD; the board read then in PLUS_BOARD. Returns 1 after 5 seconds.
plus_board_answered() {
    MORVANDEL_WAIT_INTERVAL=0.05 morvandel_wait_until 5 plus_board_shows_answer "$1" || { PLUS_SEEN=$PLUS_READ; return 1; }
    PLUS_BOARD=$PLUS_READ
}
# plus_board_shows_answer CELL: one reading of the board (in PLUS_READ) for plus_board_answered.
plus_board_shows_answer() {
    e2e_origin || e2e_fail "the game window is gone"
    PLUS_READ=$(screen cells-at "$E2E_X" "$E2E_Y")
    plus_answer_fits "$PLUS_BOARD" "$PLUS_READ" "$1"
}

# plus_against_the_computer LABEL CELL...: plays the Plus game against the computer that has just
# started (an empty board, the score boxes reading SCORES) to its end: each cell of the list in
# turn is clicked; a click on a free cell must show its X and the computer's O (plus_board_answered),
# a click on a taken cell nothing (the next click's reading shows that). The boards after the clicks
# go to the referee: SCORES ends as the score boxes must read, and the screen must show that and
# " 'ROUND OVER '" (checked with the last screenshot, in E2E_SHOT).
plus_against_the_computer() {
    local label=$1 cell clicks=0 read_scores boards=()
    shift
    PLUS_BOARD=$EMPTY_PLUS_BOARD
    for cell in "$@"; do
        [[ $PLUS_BOARD == *.* ]] || break
        e2e_click_cell "$cell"
        clicks=$((clicks + 1))
        [ "${PLUS_BOARD:cell-1:1}" = . ] || continue
        plus_board_answered "$cell" ||
            e2e_fail "$label: after X on $cell (click $clicks) on $PLUS_BOARD, the screen shows ${PLUS_SEEN:-nothing}"
        boards+=("$PLUS_BOARD")
    done
    SCORES=$(plus_scores COMPUTER "$SCORES" "${boards[@]}")
    [[ $PLUS_BOARD != *.* ]] || e2e_fail "$label: the grid is not full after the clicks: $PLUS_BOARD"
    e2e_wait "$label-over" 5 e2e_is_status "$E2E_STATUS_ROUND_OVER" ||
        e2e_fail "$label: the status line shows $(screen status "$E2E_SHOT" | cut -f1) on the full grid"
    read_scores=$(screen scores "$E2E_SHOT")
    e2e_expect "$label: score boxes (player one, player two, computer, draws) after the game" "$read_scores" "$SCORES"
}
EMPTY_PLUS_BOARD=.........................

# soak_root_shot LABEL: the whole screen, kept as NN-LABEL.png (for message boxes and other windows).
soak_root_shot() {
    E2E_SHOT=$E2E_DIR/$(e2e_step)-$1.png
    import -silent -window root "$E2E_SHOT" 2>/dev/null
}

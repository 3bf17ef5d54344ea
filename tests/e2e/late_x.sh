#!/usr/bin/env bash
# Against the computer, the X of a click is on the screen before the computer's 200 ms pause, in
# Classic and in Plus games: the pointer moves onto a free cell, as a person's does, and clicks; a
# probe reads the X display every 10 ms (bench/window_probe.cpp, "reply") and tells whether a picture
# showed the X before the rest of the window changed (the computer's O, or a result). None may be late;
# a click that the probe could not tell, being held up itself on a busy machine, is counted apart.
# Usage: late_x.sh path/to/morvandel.exe [CLICKS [MODES]]   (clicks in each mode, 30 by default;
# the quality figures take 200; MODES "CLASSIC PLUS" by default, one of them to run it alone). Uses $DISPLAY, or a private Xvfb when it is unset. The probe is compiled
# natively into the e2e cache (c++ and Xlib, installed by tools/setup.sh).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin late_x "$1"
CLICKS=${2:-30}
MODES=${3:-CLASSIC PLUS}

PROBE=$E2E_CACHE/window_probe
PROBE_SOURCE=$MORVANDEL_ROOT/bench/window_probe.cpp
if [ ! -x "$PROBE" ] || [ "$PROBE_SOURCE" -nt "$PROBE" ]; then
    # Built under a name of its own first: two runs side by side may build it at once.
    c++ -O2 -o "$PROBE.$$" "$PROBE_SOURCE" -lX11 && mv -f "$PROBE.$$" "$PROBE" || {
        echo "FAIL: late_x: cannot build the probe from $PROBE_SOURCE" >&2
        E2E_FAILED=1
        e2e_finish
    }
fi

# The board as the clicks and the probe saw it: BOARD[N] is X, O or empty. The screen is not read
# between clicks (a screenshot takes seconds on a busy machine); a wrong board shows at the next
# click, which then brings no X.
declare -a BOARD
marks() { local n count=0; for n in $(seq 1 25); do [ -n "${BOARD[n]:-}" ] && count=$((count + 1)); done; echo "$count"; }
# game_over MODE: Classic ends with a line of three or nine marks (screen.py's classic-result on the
# board as the clicks saw it), Plus with 25 marks.
game_over() {
    local n board=
    if [ "$1" = PLUS ]; then [ "$(marks)" -eq 25 ]; return; fi
    for n in "${E2E_CENTRE[@]}"; do board+=${BOARD[n]:-.}; done
    [ "$(screen classic-result "$board" computer)" != none ]
}
free_cells() {
    local n cells
    if [ "$1" = CLASSIC ]; then cells=("${E2E_CENTRE[@]}"); else cells=($(seq 1 25)); fi
    for n in "${cells[@]}"; do [ -z "${BOARD[n]:-}" ] && echo "$n"; done
}
cell_rect() { echo "${E2E_CELL_X[($1 - 1) % 5]},${E2E_CELL_Y[($1 - 1) / 5]},$E2E_CELL_W,$E2E_CELL_H"; }

# click_cell N MODE PAUSED: the pointer moves onto cell N (from wherever it was), then the probe times
# the click, watching the free cells for the reply; one line "MODE cell=N x=S o=S gap=S late=...
# most=K" goes to clicks.txt ("MODE-unpaused" when PAUSED is 0: the last free cell, where no reply
# and no pause follow). The free cell that changed most after the X in CHANGED (empty when none
# did). Returns 1 when no X showed.
click_cell() {
    local answer n x y cells=("$1") rects=("$(cell_rect "$1")") tag=$2
    for n in $(free_cells "$2"); do [ "$n" = "$1" ] || { cells+=("$n"); rects+=("$(cell_rect "$n")"); }; done
    [ "$3" = 1 ] || tag=$2-unpaused
    e2e_origin || e2e_fail "the game window is gone"
    # Somewhere in the middle of the cell, a little apart from the last click.
    read -r x y <<<"$(e2e_cell_middle "$1")"
    xdotool mousemove --sync $((E2E_X + x - 10 + RANDOM % 20)) $((E2E_Y + y - 8 + RANDOM % 16))
    answer=$("$PROBE" reply "$E2E_TITLE" 3 "${rects[@]}" -- xdotool click 1)
    echo "$tag cell=$1 $answer" | tee -a "$E2E_DIR/clicks.txt" | sed 's/^/  /'
    CHANGED=
    [[ "$answer" == *" o=none "* ]] || CHANGED=${cells[$(sed -n 's/.* most=\([0-9]*\).*/\1/p' <<<"$answer") - 1]:-}
    [[ "$answer" == x=[0-9]* ]]
}

# The board read from the screen shows a result: a status text, or a score unlike START_SCORES.
result_shown() {
    local board
    board=$(screen board "$1")
    [ "$(cut -d'|' -f2 <<<"$board")" != none ] || [ "${board##*|}" != "$START_SCORES" ]
}

# play MODE: games against the computer in MODE (CLASSIC or PLUS) until CLICKS clicks followed by
# the computer's pause are timed.
play() {
    local mode=$1 n=0 free cell late unclear last=8
    [ "$mode" = PLUS ] && last=24
    e2e_click_button END_GAME # the options change only between games
    e2e_click_button COMPUTER
    e2e_click_button "$mode"
    while [ "$n" -lt "$CLICKS" ]; do
        e2e_click_button NEW_GAME
        e2e_wait new-game 20 e2e_board_clear || e2e_fail "New Game did not clear the board: $(screen board "$E2E_SHOT")"
        START_SCORES=$(screen board "$E2E_SHOT")
        START_SCORES=${START_SCORES##*|}
        BOARD=()
        while [ "$n" -lt "$CLICKS" ]; do
            free=($(free_cells "$mode"))
            cell=${free[RANDOM % ${#free[@]}]}
            paused=$(($(marks) < last))
            if ! click_cell "$cell" "$mode" "$paused"; then
                # The board kept here missed the end of the game (its last O is read from the
                # screen, a result written over it may hide which cell it went to).
                e2e_shot no-x
                result_shown "$E2E_SHOT" || e2e_fail "no X in cell $cell within 3 s: $(screen board "$E2E_SHOT")"
                sed -i '$d' "$E2E_DIR/clicks.txt"
                break
            fi
            n=$((n + paused))
            BOARD[cell]=X
            # No reply: the X may have ended the game. One look at the board a click (a process).
            if [ -z "$CHANGED" ]; then
                game_over "$mode" && break
                e2e_fail "no reply to the X in cell $cell within 3 s"
            fi
            BOARD[CHANGED]=O
            game_over "$mode" && break
        done
    done
    e2e_shot "$mode-last"
    late=$(grep -c "^$mode .*late=1" "$E2E_DIR/clicks.txt")
    unclear=$(grep -c "^$mode .*late=unclear" "$E2E_DIR/clicks.txt")
    e2e_log "$mode: $n clicks, X after the click: $(grep "^$mode " "$E2E_DIR/clicks.txt" | sed -n 's/.* x=\([0-9.]*\).*/\1/p' |
        sort -g | awk '{ v[NR] = $1 } END { printf "median %.3f s, max %.3f s", v[int((NR + 1) / 2)], v[NR] }')"
    e2e_expect "$mode: clicks whose X showed only with the computer's reply" "$late" 0
    # On a busy machine the probe may miss the moment; most clicks must be told apart all the same.
    e2e_expect_below "$mode: clicks the probe was held up too long to tell" "$unclear" $((CLICKS / 5 + 1))
}

: >"$E2E_DIR/clicks.txt"
e2e_start
for mode in $MODES; do
    e2e_case "$mode against the computer: every X on the screen before the reply ($CLICKS clicks)" play "$mode"
done
e2e_exit_case
e2e_finish

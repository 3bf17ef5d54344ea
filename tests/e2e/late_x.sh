#!/usr/bin/env bash
# Against the computer, the X of a click is on the screen before the computer's 200 ms pause, in
# Classic and in Plus games: the pointer moves onto a free cell, as a person's does, and clicks; a
# probe reads the X display every 10 ms (bench/window_probe.cpp, "reply") and tells whether a picture
# showed the X before the rest of the window changed (the computer's O, or a result). None may be late;
# a click that the probe could not tell, being held up itself on a busy machine, is counted apart.
# Usage: late_x.sh path/to/morvandel.exe [CLICKS]   (clicks in each mode, 30 by default; the quality
# figures take 200). Uses $DISPLAY, or a private Xvfb when it is unset. The probe is compiled
# natively into the e2e cache (c++ and Xlib, installed by tools/setup.sh).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin late_x "$1"
CLICKS=${2:-30}
CENTRE=(7 8 9 12 13 14 17 18 19)
CELL_X=(86 177 262 348 432)
CELL_Y=(101 172 242 312 382)

PROBE=$E2E_CACHE/window_probe
PROBE_SOURCE=$MORVANDEL_ROOT/bench/window_probe.cpp
if [ ! -x "$PROBE" ] || [ "$PROBE_SOURCE" -nt "$PROBE" ]; then
    c++ -O2 -o "$PROBE.new" "$PROBE_SOURCE" -lX11 && mv "$PROBE.new" "$PROBE" ||
        { echo "late_x: cannot build the probe from $PROBE_SOURCE" >&2; e2e_finish; }
fi

# free_cells BOARD MODE: the free cells of the mode in a board read by "screen board".
free_cells() {
    local n cells
    if [ "$2" = CLASSIC ]; then cells=("${CENTRE[@]}"); else cells=($(seq 1 25)); fi
    for n in "${cells[@]}"; do [ "${1:n-1:1}" = . ] && echo "$n"; done
}

# click_cell N MODE: the pointer moves onto cell N (from wherever it was), then the probe times the
# click; one line "MODE cell=N x=S o=S late=0|1" goes to clicks.txt.
click_cell() {
    local answer
    e2e_origin || e2e_fail "the game window is gone"
    xdotool mousemove --sync $((E2E_X + CELL_X[($1 - 1) % 5] + 30 + RANDOM % 20)) \
        $((E2E_Y + CELL_Y[($1 - 1) / 5] + 25 + RANDOM % 16))
    answer=$("$PROBE" reply "$E2E_TITLE" "${CELL_X[($1 - 1) % 5]}" "${CELL_Y[($1 - 1) / 5]}" 81 66 3 -- xdotool click 1)
    echo "$2 cell=$1 $answer" | tee -a "$E2E_DIR/clicks.txt" | sed 's/^/  /'
    [[ "$answer" == x=[0-9]* ]] || e2e_fail "no X in cell $1 within 3 s ($answer)"
}

# play MODE: games against the computer in MODE (CLASSIC or PLUS) until CLICKS clicks are timed.
play() {
    local mode=$1 n=0 board scores free cell late unclear
    e2e_click_button END_GAME # the options change only between games
    e2e_click_button COMPUTER
    e2e_click_button "$mode"
    while [ "$n" -lt "$CLICKS" ]; do
        e2e_click_button NEW_GAME
        e2e_wait new-game 5 e2e_no_status || e2e_fail "New Game did not start a game"
        board=$(screen board "$E2E_SHOT")
        scores=${board##*|}
        while [ "$n" -lt "$CLICKS" ]; do
            free=($(free_cells "$board" "$mode"))
            [ "${#free[@]}" -gt 0 ] || break
            cell=${free[RANDOM % ${#free[@]}]}
            click_cell "$cell" "$mode"
            n=$((n + 1))
            e2e_shot after-click
            board=$(screen board "$E2E_SHOT")
            [ "${board:cell-1:1}" = X ] || e2e_fail "cell $cell does not show the X: $board"
            # The game is over when a result shows, or in Classic is scored (marks may hide the
            # status text; a Plus game scores its lines as it goes).
            [ "$(cut -d'|' -f2 <<<"$board")" = none ] || break
            [ "$mode" = PLUS ] || [ "${board##*|}" = "$scores" ] || break
        done
    done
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
e2e_case "Classic against the computer: every X on the screen before the reply ($CLICKS clicks)" play CLASSIC
e2e_case "Plus against the computer: every X on the screen before the reply ($CLICKS clicks)" play PLUS
e2e_exit_case
e2e_finish

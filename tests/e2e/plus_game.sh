#!/usr/bin/env bash
# Plus games played with the real mouse on the real window:
#   - Plus (25), Human and a right click start a Plus game on the empty 5x5 board;
#   - two people: player one fills the top row from the left while player two makes no line, and
#     player one's score box reads 1, 4 and 9 after X on 3, 4 and 5; then the rest of the grid is
#     filled to " 'ROUND OVER '", every mark in its cell, and a further click changes nothing;
#   - against the computer: every X is answered by an O in another free cell until " 'ROUND OVER '"
#     after the 13th X.
# After every click the whole board, the status line and all four score boxes are checked; the
# points are worked out here from the lines on the board (see score_click).
# Usage: plus_game.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when it is unset)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$E2E_LIB_DIR/plus_scoring.sh"
e2e_need_display "$0" "$@"
e2e_begin plus_game "$@"

EMPTY_BOARD=.........................
ROUND_OVER=$E2E_STATUS_ROUND_OVER

put() { echo "${1:0:$2-1}$3${1:$2}"; }  # BOARD CELL MARK
count() { local s=${1//[^$2]/}; echo ${#s}; }

read_board() { screen board "$1"; }

# expect_board LABEL EXPECTED: waits until the screen reads EXPECTED ("board|status|scores").
expect_board() {
    e2e_wait "$1" 5 e2e_board_is "$2" ||
        e2e_fail "$1: expected $2, the screen shows $(read_board "$E2E_SHOT")"
    e2e_log "ok: $1: $2"
}

# board_and_status_is "BOARD|STATUS" SHOT: the screenshot shows that board and status line, whatever the scores.
board_and_status_is() { [ "$(read_board "$2" | cut -d'|' -f1-2)" = "$1" ]; }

# wait_then_read LABEL "BOARD|STATUS": waits until the screen shows that board and status (a button's
# repaint takes a while under emulation), then reads it as read_now does.
wait_then_read() {
    e2e_wait "$1" 5 board_and_status_is "$2" ||
        e2e_fail "$1: expected $2, the screen shows $(read_board "$E2E_SHOT")"
    read_now "$1"
}

# The board, status and scores now on the screen, in SEEN (and its parts BOARD, STATUS, SCORES).
read_now() {
    e2e_shot "$1"
    SEEN=$(read_board "$E2E_SHOT")
    BOARD=${SEEN%%|*}
    STATUS=${SEEN#*|}
    STATUS=${STATUS%|*}
    SCORES=${SEEN##*|}
}

plus_human_right_click() {
    e2e_click_button PLUS
    e2e_click_button HUMAN
    wait_then_read before-start "$EMPTY_BOARD|$E2E_STATUS_START"
    e2e_click_cell 18 3
    expect_board right-click-started "$EMPTY_BOARD|none|$SCORES"
}

# people_moves O_BOX CELL...: X and O in turn on CELLs, each click checked against the model;
# "CELL=N" also checks that player one's score box reads N after that click.
people_moves() {
    local step cell mark want status
    for step in "$@"; do
        cell=${step%%=*}
        [ $(($(count "$BOARD" XO) % 2)) -eq 0 ] && mark=X || mark=O
        e2e_click_cell "$cell"
        BOARD=$(put "$BOARD" "$cell" "$mark")
        score_click "$BOARD" TWO
        [[ $BOARD == *.* ]] && status=none || status=$ROUND_OVER
        expect_board "people-cell$cell-$mark" "$BOARD|$status|$SCORES"
        [ "$EVENT" = none ] || e2e_log "   scored: $EVENT"
        if [ "$step" != "$cell" ]; then
            want=${step#*=}
            # shellcheck disable=SC2086
            e2e_expect "player one's score box after X on $cell" "$(screen score "$E2E_SHOT" $E2E_SCORE_ONE)" "$want"
        fi
    done
}

# Player one fills the top row from the left; player two's O on 12, 14, 22 and 24 complete no line.
people_top_row() {
    read_now people-start
    e2e_expect "board and status" "${SEEN%|*}" "$EMPTY_BOARD|none"
    model_from "$BOARD" "$SCORES"
    people_moves 1 12 2 14 3=1 22 4=4 24 5=9
}

# The rest of the grid, in an order that also makes the two score boxes show every digit (player
# one 12, 13, 18, player two 1, 2, 5, 6, 7): the digit pictures of score-digits.txt come from it.
people_fill_the_grid() {
    read_now people-row-done
    e2e_expect "board after the top row" "${SEEN%|*}" "XXXXX......O.O.......O.O.|none"
    model_from "$BOARD" "$SCORES"
    people_moves 7 6 21 13 18 17 16 9 19 10 23 15 11 25 8 20
    local finished="$BOARD|$ROUND_OVER|$SCORES"
    e2e_click_cell 13
    e2e_settle
    read_now click-after-round-over
    e2e_expect "screen after a click on the finished game" "$SEEN" "$finished"
}

# The computer's answer to the X on CELL: the X, one new O in a cell that was free (none when the X
# filled the grid), all other marks as before, the status and the scores as worked out.
computer_answered() {
    local seen board status scores
    seen=$(read_board "$1")
    board=${seen%%|*}
    status=${seen#*|}
    status=${status%|*}
    scores=${seen##*|}
    plus_answer_fits "$PREVIOUS" "$board" "$CELL" || return 1
    if [[ $board == *.* ]]; then [ "$status" = none ]; else [ "$status" = "$ROUND_OVER" ]; fi || return 1
    # The points of this click: the X's lines and the O's lines, one event.
    local credited=$CREDITED before=$SCORES
    score_click "$board" COMPUTER
    local want=$SCORES
    CREDITED=$credited SCORES=$before
    [ "$scores" = "$want" ] || { WRONG_SCORES="$scores (worked out: $want)"; return 1; }
    OBSERVED=$seen
}

against_the_computer() {
    e2e_click_button COMPUTER
    e2e_click_button NEW_GAME
    wait_then_read computer-new-game "$EMPTY_BOARD|none"
    model_from "$BOARD" "$SCORES"
    PREVIOUS=$BOARD
    local x_count=0 status=none
    while [ "$status" = none ]; do
        for CELL in 13 7 9 17 19 1 5 21 25 3 11 15 23 $(seq 1 25); do
            [ "${PREVIOUS:CELL-1:1}" = . ] && break
        done
        x_count=$((x_count + 1))
        [ "$x_count" -le 13 ] || e2e_fail "a 14th X without the end of the game"
        WRONG_SCORES=
        e2e_click_cell "$CELL"
        e2e_wait "computer-x$CELL" 5 computer_answered ||
            e2e_fail "after X $x_count on cell $CELL on $PREVIOUS: the screen shows $(read_board "$E2E_SHOT")${WRONG_SCORES:+; scores $WRONG_SCORES}"
        score_click "${OBSERVED%%|*}" COMPUTER
        e2e_log "ok: X $x_count on cell $CELL: $OBSERVED"
        [ "$EVENT" = none ] || e2e_log "   scored: $EVENT"
        PREVIOUS=${OBSERVED%%|*}
        status=${OBSERVED#*|}
        status=${status%|*}
    done
    e2e_expect "X placed until 'ROUND OVER'" "$x_count" 13
    e2e_expect "marks on the full grid" "$(count "$PREVIOUS" X) X, $(count "$PREVIOUS" O) O" "13 X, 12 O"
}

e2e_start
e2e_case "Plus (25), Human and a right click start a Plus game" plus_human_right_click
e2e_case "two people: player one's top row from the left scores 1, 4, 9" people_top_row
e2e_case "two people: the grid filled to 'ROUND OVER', then clicks change nothing" people_fill_the_grid
e2e_case "against the computer: 13 X, each answered by an O, to 'ROUND OVER'" against_the_computer
e2e_exit_case
e2e_finish

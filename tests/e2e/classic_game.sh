#!/usr/bin/env bash
# Classic games played with the real mouse on the real window:
#   - the start-up screen (position, pictures, status text, empty board, score boxes);
#   - a left click before the start does nothing; a right click starts a game;
#   - two people: player one wins, then player two wins, each checked cell by cell, with the status
#     text and the score boxes;
#   - against the computer: every X is answered by an O in another free centre cell until the game
#     ends, and the result shown matches the board and the score box that changed;
#   - the arrow keys move the window by 2 pixels; Exit Game ends the program with code 0.
# Usage: classic_game.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when it is unset)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin classic_game "$@"

EMPTY_BOARD=.........

# Position of a centre cell in a board string ("X.O......": the cells of E2E_CENTRE, 7 8 9 12 ...).
index_of() {
    local i
    for i in "${!E2E_CENTRE[@]}"; do [ "${E2E_CENTRE[$i]}" = "$1" ] && { echo "$i"; return; }; done
    return 1
}

# put BOARD CELL MARK: the board with MARK in CELL.
put() {
    local i
    i=$(index_of "$2")
    echo "${1:0:i}$3${1:i+1}"
}

count() { local s=${1//[^$2]/}; echo ${#s}; }

# The status text that belongs to a finished or running board (none while it runs); OPPONENT is
# computer or human.
expected_status() { screen classic-result "$1" "$2"; }

game_is() { [ "$(screen game "$2")" = "$1" ]; }  # EXPECTED SHOT

# expect_game LABEL EXPECTED: waits until the board and status line read EXPECTED ("X.O......|none").
expect_game() {
    e2e_wait "$1" 5 game_is "$2" ||
        e2e_fail "$1: expected $2, the screen shows $(screen game "$E2E_SHOT") (status scores: $(screen status "$E2E_SHOT" | cut -f2))"
    e2e_log "ok: $1: $2"
}

start_up_screen() {
    local screen_w screen_h
    e2e_shot start-up root
    cp "$E2E_SHOT" "$E2E_DIR/start-up.png"
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
    e2e_expect "window position" "$E2E_X,$E2E_Y" "$((screen_w / 2 - 396)),$((screen_h / 2 - 350))"
    e2e_expect "window size" "${E2E_W}x$E2E_H" 800x544
    e2e_expect "board and status line" "$(screen game "$E2E_SHOT")" "$EMPTY_BOARD|$E2E_STATUS_START"
    # shellcheck disable=SC2046
    e2e_expect "all 25 cells" "$(screen cells "$E2E_SHOT" $(seq 1 25))" "$(echo $(printf 'empty %.0s' $(seq 1 25)))"
    # The background picture shows around the controls, also below the status text (no box).
    e2e_expect_below "face outside the controls" "$(screen face "$E2E_SHOT" 11 69 75 400)" 2
    local sx sy sw sh
    read -r sx sy sw sh <<<"$E2E_STATUS_LINE"
    e2e_expect_below "face under the status line" "$(screen face "$E2E_SHOT" "$sx" $((sy + 26)) "$sw" $((sh - 30)))" 2
    local button place pictures id x y
    for button in "${E2E_BUTTON_NAMES[@]}"; do
        place=E2E_BUTTON_$button pictures=E2E_PICTURES_$button
        read -r x y _ _ <<<"${!place}"
        read -r id _ <<<"${!pictures}"
        e2e_expect_below "$button button at ($x,$y) shows picture $id" "$(screen picture "$E2E_SHOT" "$x" "$y" "$id")" 2
    done
    # The speaker picture beside and under the sound button.
    read -r x y _ _ id <<<"$E2E_SPEAKER"
    e2e_expect_below "speaker picture, left of the sound button" \
        "$(screen picture "$E2E_SHOT" "$x" "$y" "$id" 0 0 51 36)" 2
    e2e_expect_below "speaker picture, right of the sound button" \
        "$(screen picture "$E2E_SHOT" "$x" "$y" "$id" 86 0 53 36)" 2
    # Four score boxes, each with dark blue text, all four alike ("0").
    local box ink
    for box in ONE TWO COMPUTER DRAWS; do
        local place=E2E_SCORE_$box
        # shellcheck disable=SC2086
        ink=$(screen ink "$E2E_SHOT" ${!place})
        e2e_expect_above "dark blue text in score box $box" "$ink" 3
    done
    for box in "$E2E_SCORE_TWO" "$E2E_SCORE_COMPUTER" "$E2E_SCORE_DRAWS"; do
        read -r x y _ _ <<<"$box"
        # shellcheck disable=SC2086
        e2e_expect_below "score box at ($x,$y) looks like player one's" \
            "$(screen diff "$E2E_SHOT" "$E2E_SHOT" $E2E_SCORE_ONE "$x" "$y")" 1
    done
}

left_click_before_start() {
    e2e_click_cell 13
    e2e_settle
    e2e_shot left-click-before-start
    e2e_expect "board and status line" "$(screen game "$E2E_SHOT")" "$EMPTY_BOARD|$E2E_STATUS_START"
}

right_click_starts() {
    e2e_click_button HUMAN
    e2e_click_cell 18 3
    expect_game right-click-started "$EMPTY_BOARD|none"
}

# play_people END STEP...: X and O in turn on the cells given as steps, each checked on the screen;
# the last mark ends the game with the status END. Other steps must change nothing: "!N" a click
# on the occupied cell N, "gap" a click between cells 12 and 13, "right" a right click on the
# board, "computer" the Computer button (an option is refused during a game).
play_people() {
    local board=$EMPTY_BOARD mark=X step status=none end=$1
    shift
    for step in "$@"; do
        case $step in
            !*) e2e_click_cell "${step#!}" ;;
            gap) e2e_click $((E2E_CELL_X[1] + E2E_CELL_W + 1)) $((E2E_CELL_Y[2] + E2E_CELL_H / 2)) ;;
            right) e2e_click_cell 8 3 ;;
            computer) e2e_click_button COMPUTER ;;
            *)
                e2e_click_cell "$step"
                board=$(put "$board" "$step" "$mark")
                status=$(expected_status "$board" human)
                expect_game "cell$step-$mark" "$board|$status"
                [ "$mark" = X ] && mark=O || mark=X
                continue
                ;;
        esac
        e2e_settle
        e2e_shot "$step-changes-nothing"
        e2e_expect "board after '$step'" "$(screen game "$E2E_SHOT")" "$board|$status"
    done
    e2e_expect "result" "$status" "$end"
}

people_player_one_wins() {
    play_people "$E2E_STATUS_PLAYER_ONE_WINS" 12 17 !12 gap 13 18 14
    cp "$E2E_SHOT" "$E2E_DIR/after-people-1.png"
    e2e_scores_after "$E2E_DIR/start-up.png" "$E2E_SHOT" ONE
    # Clicks after the end of a game change nothing.
    e2e_click_cell 7
    e2e_settle
    e2e_shot click-after-end
    e2e_expect "board after a click on a finished game" "$(screen game "$E2E_SHOT")" "...XXXOO.|$E2E_STATUS_PLAYER_ONE_WINS"
}

people_player_two_wins() {
    e2e_click_button NEW_GAME
    expect_game new-game "$EMPTY_BOARD|none"
    play_people "$E2E_STATUS_PLAYER_TWO_WINS" 12 right computer 17 13 18 9 19
    cp "$E2E_SHOT" "$E2E_DIR/after-people-2.png"
    local before=$E2E_DIR/after-people-1.png
    [ -f "$before" ] || before=$E2E_DIR/start-up.png
    e2e_scores_after "$before" "$E2E_SHOT" TWO
}

# The computer's answer to the X in CELL: sets OBSERVED when the screen shows the X, at most one
# new O in a cell that was free, the other marks unchanged, and a status that fits the board.
computer_answered() {
    local shot=$1 seen board status expected i
    seen=$(screen game "$shot" computer)
    board=${seen%%|*} expected=${seen##*|}
    seen=${seen%|*}
    status=${seen#*|}
    [ "${board:CELL_INDEX:1}" = X ] || return 1
    for i in 0 1 2 3 4 5 6 7 8; do
        [ "$i" = "$CELL_INDEX" ] && continue
        if [ "${PREVIOUS:i:1}" != . ]; then
            [ "${board:i:1}" = "${PREVIOUS:i:1}" ] || return 1
        else
            [ "${board:i:1}" = . ] || [ "${board:i:1}" = O ] || return 1
        fi
    done
    local new_o=$(($(count "$board" O) - $(count "$PREVIOUS" O)))
    [ "$status" = "$expected" ] || return 1
    if [ "$status" = none ]; then
        [ "$new_o" -eq 1 ] || return 1
    elif [ "$status" = "$E2E_STATUS_PLAYER_ONE_WINS" ] || [ "$(count "$board" XO)" -eq 9 ]; then
        [ "$new_o" -eq 0 ] || return 1
    else
        [ "$new_o" -eq 1 ] || return 1
    fi
    OBSERVED=$seen
}

against_the_computer() {
    e2e_click_button COMPUTER
    e2e_click_button NEW_GAME
    expect_game computer-new-game "$EMPTY_BOARD|none"
    local before=$E2E_SHOT
    PREVIOUS=$EMPTY_BOARD
    local status=none cell moves=0
    while [ "$status" = none ]; do
        for cell in 13 7 9 17 19 8 12 14 18; do
            CELL_INDEX=$(index_of "$cell")
            [ "${PREVIOUS:CELL_INDEX:1}" = . ] && break
        done
        moves=$((moves + 1))
        [ "$moves" -le 5 ] || e2e_fail "more than five X without an end of the game"
        e2e_click_cell "$cell"
        e2e_wait "computer-x$cell" 5 computer_answered ||
            e2e_fail "after X in cell $cell on $PREVIOUS: the screen shows $(screen game "$E2E_SHOT") (status scores: $(screen status "$E2E_SHOT" | cut -f2))"
        e2e_log "ok: X in cell $cell: $OBSERVED"
        PREVIOUS=${OBSERVED%%|*}
        status=${OBSERVED#*|}
    done
    e2e_log "result: $status"
    case $status in
        "$E2E_STATUS_PLAYER_ONE_WINS") e2e_scores_after "$before" "$E2E_SHOT" ONE ;;
        "$E2E_STATUS_COMPUTER_WINS") e2e_scores_after "$before" "$E2E_SHOT" COMPUTER ;;
        "$E2E_STATUS_DRAW") e2e_scores_after "$before" "$E2E_SHOT" DRAWS ;;
        *) e2e_fail "unexpected result $status" ;;
    esac
}

moved_to() {
    local ignored=$1
    e2e_origin && [ "$E2E_X,$E2E_Y" = "$WANT" ] && e2e_is_painted "$ignored"
}

arrow_keys_move_the_window() {
    # A click on the plain face (no game runs here) gives the keyboard to the main window.
    e2e_click 30 500
    e2e_origin
    local x0=$E2E_X y0=$E2E_Y
    e2e_key Right
    WANT="$((x0 + 2)),$y0"
    e2e_wait key-right 3 moved_to || e2e_fail "after Right the window is at $E2E_X,$E2E_Y, not $WANT"
    e2e_log "ok: Right moved the window from $x0,$y0 to $WANT"
    e2e_key Down
    WANT="$((x0 + 2)),$((y0 + 2))"
    e2e_wait key-down 3 moved_to || e2e_fail "after Down the window is at $E2E_X,$E2E_Y, not $WANT"
    e2e_key Left Up
    WANT="$x0,$y0"
    e2e_wait key-left-up 3 moved_to || e2e_fail "after Left and Up the window is at $E2E_X,$E2E_Y, not $WANT"
    e2e_expect "window size after moving" "${E2E_W}x$E2E_H" 800x544
    # Then a key that moves it is the sign that the three were handled: the window must be 2 pixels
    # down from where it was, not anywhere else.
    e2e_key Return a F5 Down
    WANT="$x0,$((y0 + 2))"
    e2e_wait keys-then-down 3 moved_to || e2e_fail "after Return, a, F5 and Down the window is at $E2E_X,$E2E_Y, not $WANT"
    e2e_log "ok: Return, a and F5 did not move the window"
    e2e_key Up
    WANT="$x0,$y0"
    e2e_wait key-up 3 moved_to || e2e_fail "after Up the window is at $E2E_X,$E2E_Y, not $WANT"
}

e2e_start
e2e_case "start-up screen" start_up_screen
e2e_case "left click before the start does nothing" left_click_before_start
e2e_case "Human, then a right click starts a game" right_click_starts
e2e_case "two people: player one wins" people_player_one_wins
e2e_case "two people (New Game): player two wins" people_player_two_wins
e2e_case "against the computer to the end" against_the_computer
e2e_case "arrow keys move the window by 2 pixels" arrow_keys_move_the_window
e2e_exit_case
e2e_finish

# shellcheck shell=bash
# The scoring of a Plus game, worked out from the rules and the marks on the board, for the scripts
# that check the score boxes of the real game (plus_game.sh, the soak and the fault checks). Source
# this file. The model: CREDITED, one "0"/"1" per line of PLUS_LINES, and SCORES, "ONE TWO COMPUTER
# DRAWS"; model_from starts it, score_click advances it by one click.

# The 88 lines of three, four and five cells of the 5x5 grid, as "DIRECTION LENGTH INDEX...",
# each index being a cell number minus 1 (a position in a board string).
plus_lines() {
    local length r c way direction dr dc last_r last_c line k
    PLUS_LINES=()
    for length in 3 4 5; do
        for ((r = 0; r < 5; r++)); do
            for ((c = 0; c < 5; c++)); do
                for way in "row 0 1" "column 1 0" "diagonal 1 1" "diagonal 1 -1"; do
                    read -r direction dr dc <<<"$way"
                    last_r=$((r + dr * (length - 1))) last_c=$((c + dc * (length - 1)))
                    ((last_r < 5 && last_c >= 0 && last_c < 5)) || continue
                    line="$direction $length"
                    for ((k = 0; k < length; k++)); do line+=" $(((r + dr * k) * 5 + c + dc * k))"; done
                    PLUS_LINES+=("$line")
                done
            done
        done
    done
}
plus_lines
[ "${#PLUS_LINES[@]}" -eq 88 ] || { echo "plus_scoring: ${#PLUS_LINES[@]} lines instead of 88" >&2; exit 2; }

# The order in which one click's new lines are looked at; the last kind found is the one event
# that the click scores. Lines of three by direction (X before O in each), then O's and X's lines
# of four, then O's and X's lines of five.
event_rank() {
    case "$1 $2 $3" in
        "X 3 row") echo 1 ;; "O 3 row") echo 2 ;;
        "X 3 column") echo 3 ;; "O 3 column") echo 4 ;;
        "X 3 diagonal") echo 5 ;; "O 3 diagonal") echo 6 ;;
        "O 4 "*) echo 7 ;; "X 4 "*) echo 8 ;;
        "O 5 "*) echo 9 ;; "X 5 "*) echo 10 ;;
    esac
}

# score_click BOARD O_BOX: the lines that BOARD completes and that are not yet in CREDITED (one
# "0"/"1" per line of PLUS_LINES) are credited; the click scores one event, the highest ranked of
# them: 1, 3 or 5 points for a line of three, four or five, to player one (X) or to O_BOX (TWO or
# COMPUTER), added to SCORES ("ONE TWO COMPUTER DRAWS"). EVENT says what was scored.
score_click() {
    local board=$1 o_box=$2 i best=0 best_mark='' best_length='' line direction length cells mark cell rank
    for i in "${!PLUS_LINES[@]}"; do
        [ "${CREDITED:i:1}" = 0 ] || continue
        read -r direction length cells <<<"${PLUS_LINES[$i]}"
        mark=
        for cell in $cells; do
            case "$mark${board:cell:1}" in
                X | O) mark=${board:cell:1} ;;
                XX | OO) ;;
                *) mark=none && break ;;
            esac
        done
        [ "$mark" = X ] || [ "$mark" = O ] || continue
        CREDITED=${CREDITED:0:i}1${CREDITED:i+1}
        rank=$(event_rank "$mark" "$length" "$direction")
        ((rank > best)) && best=$rank best_mark=$mark best_length=$length
    done
    EVENT=none
    [ "$best" -gt 0 ] || return 0
    local points=$(((best_length - 3) * 2 + 1)) box=0 scores
    [ "$best_mark" = O ] && { [ "$o_box" = TWO ] && box=1 || box=2; }
    read -ra scores <<<"$SCORES"
    scores[box]=$((scores[box] + points))
    SCORES="${scores[*]}"
    EVENT="$best_mark line of $best_length, +$points"
}

# Starts the model of a game on BOARD with the scores on the screen: every complete line of BOARD
# was credited when it was made.
model_from() {
    CREDITED=$(printf '0%.0s' "${PLUS_LINES[@]}")
    SCORES=$2
    score_click "$1" TWO
    SCORES=$2
}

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

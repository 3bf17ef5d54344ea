# shellcheck shell=bash
# The end-to-end tests: the real exe under Wine on the current X display, driven with real mouse and
# key input and checked by what the screen shows. The game itself is started, driven and read by
# tools/drive/game.sh (shared with tools/play.sh and bench/run.sh); this file adds the cases and their
# checks. Source this file.
#
# A test script:
#     source "$(dirname "$0")/lib.sh"
#     e2e_begin my_script "$@"          # exe path as $1; starts a private Xvfb when DISPLAY is unset
#     e2e_start                         # starts the game, waits until its window is shown and painted
#     e2e_case "what it checks" a_function
#     e2e_finish                        # stops the game, prints "PASS/FAIL" totals, sets the exit code
#
# A case function runs in a subshell: e2e_fail (or a failed e2e_expect) ends that case only, and the
# next case goes on with the game as it is. Everything a case needs again (the window origin) is read
# afresh from the screen. Screenshots of every step are kept in $E2E_RESULTS/<script>/.

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/drive/game.sh
source "$E2E_LIB_DIR/../../tools/drive/game.sh"

# e2e_expect WHAT ACTUAL EXPECTED
e2e_expect() {
    [ "$2" = "$3" ] || e2e_fail "$1: expected '$3', saw '$2'"
    e2e_log "ok: $1 = $3"
}

# e2e_expect_number WHAT ACTUAL EXPECTED: the same number; a reading that is no number fails, so two
# readings that both failed never agree.
e2e_expect_number() {
    e2e_number "$1" "$2"
    e2e_number "$1 (expected)" "$3"
    e2e_expect "$@"
}

# e2e_expect_below WHAT VALUE LIMIT / e2e_expect_above WHAT VALUE LIMIT (decimal numbers). A reading
# that is no number (empty, an error text) fails: awk would compare it as a string.
e2e_number() { [[ $2 =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || e2e_fail "$1: no number was read (got '$2')"; }
e2e_expect_below() {
    e2e_number "$1" "$2"
    awk -v v="$2" -v l="$3" 'BEGIN { exit !(v + 0 < l + 0) }' || e2e_fail "$1: $2 is not below $3"
    e2e_log "ok: $1 = $2 (< $3)"
}
e2e_expect_above() {
    e2e_number "$1" "$2"
    awk -v v="$2" -v l="$3" 'BEGIN { exit !(v + 0 > l + 0) }' || e2e_fail "$1: $2 is not above $3"
    e2e_log "ok: $1 = $2 (> $3)"
}

# Re-runs the script under a private Xvfb when there is no display. Call before e2e_begin.
e2e_need_display() { morvandel_private_display --unless-display "$@"; }

# e2e_score SHOT BOX: the number a score box shows (BOX: ONE, TWO, COMPUTER, DRAWS), read digit by
# digit ("?" for a glyph that is no known digit).
e2e_score() {
    local place=E2E_SCORE_$2
    # shellcheck disable=SC2086
    screen score "$1" ${!place}
}

# e2e_scores_after BEFORE AFTER BOX: a result was scored between two screenshots: score box BOX
# shows one point more, the three others the same numbers.
e2e_scores_after() {
    local name was now
    for name in ONE TWO COMPUTER DRAWS; do
        was=$(e2e_score "$1" "$name") now=$(e2e_score "$2" "$name")
        [[ "$was" =~ ^[0-9]+$ && "$now" =~ ^[0-9]+$ ]] || e2e_fail "score box $name read as '$was', then '$now'"
        if [ "$name" = "$3" ]; then
            e2e_expect "score box $name, one more than $was" "$now" "$((was + 1))"
        else
            e2e_expect "score box $name unchanged" "$now" "$was"
        fi
    done
}

# e2e_case NAME FUNCTION [ARGS...]: runs one check in a subshell and counts it.
e2e_case() {
    local name=$1 start rc
    shift
    echo "-- $name"
    start=$(e2e_now)
    ("$@")
    rc=$?
    if [ "$rc" -eq 0 ]; then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "PASS: $E2E_NAME: $name ($(e2e_since "$start")s)"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAIL: $E2E_NAME: $name ($(e2e_since "$start")s); screenshots in $E2E_DIR"
    fi
    return "$rc"
}

# The last case of a script: Exit Game (or with CLOSE the close button) ends the program at once,
# with exit code 0. Runs in the script's own shell, which started the game and can wait for it.
e2e_exit_case() {
    local button=${1:-EXIT_GAME} start rc name
    name="$([ "$button" = CLOSE ] && echo "The close button" || echo "Exit Game") ends the program with code 0"
    echo "-- $name"
    start=$(e2e_now)
    if e2e_running && e2e_origin; then
        e2e_click_button "$button"
        e2e_await_exit 5
        rc=$E2E_EXIT
    else
        echo "  FAIL: the game is not running" >&2
        rc=gone
    fi
    if [ "$rc" = 0 ] && ! e2e_origin; then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "PASS: $E2E_NAME: $name ($(e2e_since "$start")s)"
    else
        [ "$rc" = 0 ] && echo "  FAIL: the window is still on the screen" >&2
        [[ "$rc" =~ ^[0-9]+$ ]] && [ "$rc" != 0 ] && echo "  FAIL: exit code $rc" >&2
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAIL: $E2E_NAME: $name ($(e2e_since "$start")s)"
    fi
}

# e2e_require FILE HOW: a file the script's checks need (HOW says how to make it). Without it the
# script ends here with a failed case: a check that cannot run is no pass.
e2e_require() {
    [ -e "$1" ] && return 0
    echo "  FAIL: no $1 ($2)" >&2
    echo "FAIL: $E2E_NAME: its checks cannot run without $1"
    E2E_FAILED=$((E2E_FAILED + 1))
    e2e_finish
}

#!/usr/bin/env bash
# The one wait of every script, morvandel_wait_until (tools/wine/env.sh): it gives up after its limit
# times the wait scale, not before and not much later; it stops at the first try that succeeds; its
# command runs in the calling shell (a wait's reading stays for the caller). About 6 seconds.
# Usage: tests/tools/wait_until.sh       Ends with the line "N passed, M failed".
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine/env.sh"

source "$(dirname "${BASH_SOURCE[0]}")/verdicts.sh"
TRIES=0
try() { TRIES=$((TRIES + 1)); [ "$TRIES" -ge "$1" ]; } # succeeds on try N
never() { TRIES=$((TRIES + 1)); false; }

# name | scale | limit (s) | command | status | tries (at least, "-": any) | seconds (from-to)
CASES=(
    "succeeds at once|1|5|try 1|0|1|0-0.5"
    "succeeds on the third try|1|5|try 3|0|3|0.15-0.8"
    "gives up after its limit|1|1|never|1|-|1.0-2.0"
    "the limit stretched by the scale|3|1|never|1|-|3.0-4.0"
    "a scale below one shortens it|0.25|4|never|1|-|1.0-2.0"
)
for row in "${CASES[@]}"; do
    IFS='|' read -r name scale limit command want tries seconds <<<"$row"
    TRIES=0
    start=$EPOCHREALTIME
    # shellcheck disable=SC2086  # the command and its argument
    MORVANDEL_WAIT_SCALE=$scale morvandel_wait_until "$limit" $command
    status=$?
    took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
    problems=()
    [ "$status" = "$want" ] || problems+=("status $status, not $want")
    [ "$tries" = - ] || [ "$TRIES" -eq "$tries" ] || problems+=("$TRIES tries, not $tries (tries counted in the caller's shell)")
    awk -v t="$took" -v r="$seconds" 'BEGIN { split(r, b, "-"); exit !(t >= b[1] && t <= b[2]) }' ||
        problems+=("took ${took}s, not $seconds")
    verdict "$name (${took}s, $TRIES tries)" "${problems[@]}"
done
verdicts_end

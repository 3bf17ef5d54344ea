#!/usr/bin/env bash
# How tools/test.sh counts a layer (tools/test-layer.sh), against stand-in layers: real CTest runs of
# a tiny project (tests that pass, fail, are skipped, or none at all) and runners of our own that print
# their summary line, or none, or exit non-zero. One table; a second or two.
# Usage: tests/tools/layer_counts.sh            Ends with the line "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-layer-counts.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT

# project NAME COMMAND...: a CMake project whose tests are the commands (none when none are given),
# configured in $scratch/NAME/build.
project() {
    local dir=$scratch/$1 n=0 command
    shift
    mkdir -p "$dir"
    {
        echo 'cmake_minimum_required(VERSION 3.21)'
        echo 'project(stand_in LANGUAGES NONE)'
        echo 'enable_testing()'
        for command in "$@"; do
            n=$((n + 1))
            echo "add_test(NAME t$n COMMAND sh -c \"$command\")"
            echo "set_tests_properties(t$n PROPERTIES SKIP_RETURN_CODE 77)"
        done
    } >"$dir/CMakeLists.txt"
    cmake -S "$dir" -B "$dir/build" >/dev/null
}
project passing "exit 0" "exit 0" "exit 0"
project one-failing "exit 0" "exit 1" "exit 0"
project one-skipped "exit 0" "exit 77"
project empty

# runner LINE EXIT: a layer of our own that prints LINE and exits with EXIT, kept without its exec bit
# (test.sh runs every script by bash).
runner() {
    local file=$scratch/runner-$RANDOM$RANDOM.sh
    printf 'echo "doing things"\n%s\nexit %s\n' "${1:+echo \"$1\"}" "$2" >"$file"
    chmod 644 "$file"
    echo "$file"
}

# name | the layer's command (words; CTEST:NAME is a CTest run of that project) | passed | failed
CASES=(
    "CTest, all pass|CTEST:passing|3|0"
    "CTest, one fails|CTEST:one-failing|2|1"
    "CTest, one skipped: a check that did not run fails|CTEST:one-skipped|1|1"
    "CTest found no tests|CTEST:empty|0|1"
    "our runner, all pass, run by bash without its exec bit|bash $(runner "4 passed, 0 failed" 0)|4|0"
    "our runner ran nothing|bash $(runner "0 passed, 0 failed" 0)|0|1"
    "our runner printed no count|bash $(runner "" 0)|0|1"
    "our runner exits non-zero, nothing failed|bash $(runner "4 passed, 0 failed" 3)|4|1"
    "our runner, two fail|bash $(runner "5 passed, 2 failed" 1)|5|2"
)

source "$here/../../tools/test-layer.sh"
LAYER_LOGS=$scratch/logs
source "$here/verdicts.sh"
for row in "${CASES[@]}"; do
    IFS='|' read -r name command want_passed want_failed <<<"$row"
    LAYERS_PASSED=0 LAYERS_FAILED=0
    if [[ $command == CTEST:* ]]; then
        (cd "$scratch/${command#CTEST:}/build" &&
            test_layer case ctest --output-junit "$(layer_junit case)") >"$scratch/out" 2>&1
        read -r LAYERS_PASSED LAYERS_FAILED < <(grep -o '^== case: [0-9]* passed, [0-9]* failed' "$scratch/out" | awk '{ print $3, $5 }')
    else
        # shellcheck disable=SC2086
        test_layer case $command >"$scratch/out" 2>&1
    fi
    problems=()
    [ "${LAYERS_PASSED:-}:${LAYERS_FAILED:-}" = "$want_passed:$want_failed" ] ||
        problems+=("counted ${LAYERS_PASSED:-?} passed, ${LAYERS_FAILED:-?} failed; expected $want_passed and $want_failed")
    verdict "$name ($want_passed passed, $want_failed failed)" "${problems[@]}" || sed 's/^/  | /' "$scratch/out"
done
# A layer of the list that never ran (left out by a condition) fails; the ones that ran count as usual.
LAYERS_RUN=() LAYERS_PASSED=0 LAYERS_FAILED=0
test_layer first bash "$(runner "2 passed, 0 failed" 0)" >/dev/null 2>&1
layers_all_ran first second 2>"$scratch/out"
problems=()
[ "$LAYERS_PASSED:$LAYERS_FAILED" = 2:1 ] ||
    problems+=("counted $LAYERS_PASSED passed, $LAYERS_FAILED failed; expected 2 and 1")
grep -q 'the layer second did not run' "$scratch/out" || problems+=("no word that the layer second did not run")
verdict "a layer of the list that did not run (2 passed, 1 failed)" "${problems[@]}"
verdicts_end

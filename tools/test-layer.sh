# shellcheck shell=bash
# Runs one test layer of tools/test.sh and adds its counts to the totals (LAYERS_PASSED,
# LAYERS_FAILED). Source this file. Every layer reports its count in one machine-readable form:
#   - CTest's JUnit file, for a layer run with --output-junit "$(layer_junit NAME)";
#   - otherwise the last line "N passed, M failed" that the layer's own runner prints.
# A layer that reports no count, or ran no test at all, or a test CTest skipped (a prerequisite of
# the check is missing), counts as failed, as does one that exits non-zero with nothing failed.
# tests/tools/layer_counts.sh checks this against stand-in layers.

LAYERS_PASSED=${LAYERS_PASSED:-0}
LAYERS_FAILED=${LAYERS_FAILED:-0}
LAYER_LOGS=${LAYER_LOGS:-build/test-logs}
LAYERS_RUN=()

# layer_junit NAME: where the layer NAME's JUnit file goes (an absolute path: CTest takes a relative
# one from its build folder).
layer_junit() { mkdir -p "$LAYER_LOGS" && echo "$(cd "$LAYER_LOGS" && pwd)/$1.junit.xml"; }

# layer_counts LOG JUNIT: "PASSED FAILED" of a layer, from its JUnit file when there is one, else from
# the last "N passed, M failed" line of its log; a reason on stderr and status 1 when there is no count.
layer_counts() {
    local log=$1 junit=$2 line tests failures errors skipped
    if [ -f "$junit" ]; then
        # CTest writes one <testsuite tests=".." failures=".." skipped=".." ...> element, over several lines.
        line=$(tr '\n\t' '  ' <"$junit" | grep -o '<testsuite [^>]*>' | head -n 1)
        tests=$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<<"$line")
        failures=$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<<"$line")
        errors=$(sed -n 's/.* errors="\([0-9]*\)".*/\1/p' <<<"$line")
        skipped=$(sed -n 's/.* skipped="\([0-9]*\)".*/\1/p' <<<"$line")
        [ -n "$tests" ] && [ -n "$failures" ] || { echo "FAILED: no test counts in $junit" >&2; return 1; }
        [ "${skipped:-0}" -eq 0 ] || echo "FAILED: $skipped tests were skipped in $junit: a check that does not run fails" >&2
        echo "$((tests - failures - ${errors:-0} - ${skipped:-0})) $((failures + ${errors:-0} + ${skipped:-0}))"
        return 0
    fi
    line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)
    [ -n "$line" ] || { echo "FAILED: no line \"N passed, M failed\" in $log" >&2; return 1; }
    awk '{ print $1, $3 }' <<<"$line"
}

# test_layer NAME COMMAND...: runs a test layer, its output shown and kept in $LAYER_LOGS/NAME.log.
test_layer() {
    local name=$1 log=$LAYER_LOGS/$1.log junit counts rc passed failed
    shift
    mkdir -p "$LAYER_LOGS"
    junit=$(layer_junit "$name")
    rm -f "$junit"
    echo "== $name"
    "$@" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    if counts=$(layer_counts "$log" "$junit"); then
        read -r passed failed <<<"$counts"
    else
        passed=0 failed=1
    fi
    if [ $((passed + failed)) -eq 0 ]; then
        echo "FAILED: $name: ran no test" >&2
        failed=1
    fi
    if [ "$rc" -ne 0 ] && [ "$failed" -eq 0 ]; then
        echo "FAILED: $name: exit code $rc with no test failed" >&2
        failed=1
    fi
    echo "== $name: $passed passed, $failed failed"
    LAYERS_PASSED=$((LAYERS_PASSED + passed))
    LAYERS_FAILED=$((LAYERS_FAILED + failed))
    LAYERS_RUN+=("$name")
}

# layers_all_ran NAME...: each layer named has run; one that did not (a condition left it out, say)
# counts as failed.
layers_all_ran() {
    local name
    for name in "$@"; do
        [[ " ${LAYERS_RUN[*]} " == *" $name "* ]] && continue
        echo "FAILED: the layer $name did not run" >&2
        LAYERS_FAILED=$((LAYERS_FAILED + 1))
    done
}

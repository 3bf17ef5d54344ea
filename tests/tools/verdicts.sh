# The verdicts of a small script test: one PASS or FAIL line a case and the closing line that
# tools/test.sh counts. Sourced by tests/tools/*.sh and tests/setup/decisions.sh.
passed=0
failed=0

# verdict NAME [PROBLEM...]: PASS when no problem is given, else FAIL with each problem on a line of
# its own; returns 1 on FAIL so that the caller can show more.
verdict() {
    local name=$1
    shift
    if [ $# -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS: $name"
    else
        failed=$((failed + 1))
        echo "FAIL: $name"
        printf '  %s\n' "$@"
        return 1
    fi
}

# The closing line; the status says whether every case passed.
verdicts_end() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

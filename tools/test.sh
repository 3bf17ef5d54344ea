#!/usr/bin/env bash
# Sets up the machine, builds all three targets and runs every test layer:
#   1. native unit tests of the rules, the flow and the computer players (ASan + UBSan);
#   2. Win32 tests of the window under Wine (64-bit build, private Xvfb);
#   3. end-to-end runs of the real 64-bit exe under Wine with real mouse and key input, the Windows
#      installer and the Debian package included;
#   4. the Win32 tests and the end-to-end runs once more on the 32-bit build, under the 32-bit Wine
#      loader (through qemu-i386 where the kernel runs no 32-bit code), with waits stretched to match
#      (MORVANDEL_TEST_WIN32=0 leaves this layer out);
# then checks the Debian package with Debian's tools and builds the release files once more in a
# fresh clone to compare them byte for byte.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/setup.sh || exit 1

logs=build/test-logs
mkdir -p "$logs"
passed=0
failed=0

step() {  # step NAME COMMAND...: runs a build step; any failure ends the run
    echo "== $1"
    shift
    if ! "$@"; then
        echo "FAILED: $*" >&2
        echo "test: $passed passed, $((failed + 1)) failed"
        exit 1
    fi
}

# Runs a test command, adding the counts its runner printed to the totals.
tests() {
    local name=$1 log=$logs/$1.log
    shift
    echo "== $name"
    "$@" 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]} total fails
    total=$(grep -oE 'tests failed out of [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+$')
    fails=$(grep -oE '[0-9]+ tests failed out of' "$log" | tail -n 1 | grep -oE '^[0-9]+')
    if [ -z "$total" ]; then  # a runner of our own: "N passed, M failed"
        total=$(grep -oE '^[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1 |
            awk '{print $1 + $3}')
        fails=$(grep -oE '^[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1 | awk '{print $3}')
    fi
    total=${total:-0}
    fails=${fails:-0}
    [ "$rc" -eq 0 ] || [ "$fails" -gt 0 ] || fails=1
    passed=$((passed + total - fails))
    failed=$((failed + fails))
}

# The generated pictures, sounds and icons match their catalogue and are up to date.
resource_tests() {
    /usr/bin/python3 - <<'PY'
import sys, unittest
result = unittest.TextTestRunner(verbosity=1).run(unittest.defaultTestLoader.discover("tools/resources"))
bad = len(result.failures) + len(result.errors)
print(f"{result.testsRun - bad} passed, {bad} failed")
sys.exit(0 if result.wasSuccessful() else 1)
PY
}

# A short coverage-guided fuzz run of the game flow; the long runs are in docs/quality.md.
fuzz_run() {
    local corpus=build/fuzz-corpus
    mkdir -p "$corpus"
    cp tests/fuzz/corpus/* "$corpus"/ # the seeds: whole games of both modes
    if build/fuzz/tests/fuzz/game_fuzzer -seed=1 -max_total_time="${FUZZ_SECONDS:-45}" -print_final_stats=1 \
        "$corpus" >build/test-logs/fuzz-detail.log 2>&1; then
        grep -E 'stat::(number_of_executed_units|new_units_added)' build/test-logs/fuzz-detail.log
        echo "1 passed, 0 failed"
    else
        tail -n 40 build/test-logs/fuzz-detail.log
        echo "0 passed, 1 failed"
        return 1
    fi
}

step "configure native" cmake --preset native -DMORVANDEL_WERROR=ON
step "build native" cmake --build --preset native -j2
step "configure win64" cmake --preset win64 -DMORVANDEL_WERROR=ON
step "build win64" cmake --build --preset win64 -j2
step "package win64" cmake --build --preset win64 --target package
step "debian package" cmake --build --preset win64 --target deb
step "configure win32" cmake --preset win32 -DMORVANDEL_WERROR=ON
step "build win32" cmake --build --preset win32 -j2
step "package win32" cmake --build --preset win32 --target package
step "configure fuzz" cmake --preset fuzz
step "build fuzz" cmake --build --preset fuzz -j2

tests unit ctest --preset native -j2
tests resources resource_tests
tests setup bash tests/setup/decisions.sh # tools/setup.sh's decisions, against stand-ins
tests fuzz fuzz_run
tests win32 tools/wine/with-xvfb.sh ctest --preset win64
tests debian-package packaging/linux/validate.sh build/win64/packages/morvandel-plus_*_amd64.deb
if [ -x tests/e2e/run_all.sh ]; then
    tests e2e tests/e2e/run_all.sh build/win64/ui/morvandel.exe
fi
tests soak tests/soak/soak.sh build/win64/ui/morvandel.exe 600 6
tests faults tests/soak/faults.sh build/win64/ui/morvandel.exe
# The release files once more from a fresh clone at another path: the same bytes.
tests reproducible tools/check-reproducible.sh --against-build

# The 32-bit build: the same Win32 tests and end-to-end runs (the Linux install and the Debian package
# are 64-bit only), under the 32-bit Wine loader. MORVANDEL_TEST_WIN32=0 leaves it out.
if [ "${MORVANDEL_TEST_WIN32:-1}" = 1 ]; then
    begun32=$SECONDS
    tests win32-i686 tools/wine/with-xvfb.sh ctest --preset win32
    if [ -x tests/e2e/run_all.sh ]; then
        E2E_RESULTS=$root/build/e2e-results-win32 tests e2e-i686 tests/e2e/run_all.sh build/win32/ui/morvandel.exe
    fi
    echo "test: the 32-bit layer in $((SECONDS - begun32))s"
else
    echo "== the 32-bit layer is left out (MORVANDEL_TEST_WIN32=0)"
fi

echo "test: all layers in ${SECONDS}s"
echo "test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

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
# fresh clone to compare them byte for byte. Each layer's count comes from CTest's or pytest's JUnit
# file or its runner's line "N passed, M failed" (tools/test-layer.sh); a layer without a count, with
# no test run, or left out fails.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/setup.sh || exit 1

logs=build/test-logs
mkdir -p "$logs"
# test_layer NAME COMMAND...: runs a test layer and adds its counts (tools/test-layer.sh). CTest and
# pytest layers report through their JUnit file; every other runner ends with "N passed, M failed".
source tools/test-layer.sh
LAYER_LOGS=$logs

step() {  # step NAME COMMAND...: runs a build step; any failure ends the run
    echo "== $1"
    shift
    if ! "$@"; then
        echo "FAILED: $*" >&2
        echo "test: $LAYERS_PASSED passed, $((LAYERS_FAILED + 1)) failed"
        exit 1
    fi
}

tests() { test_layer "$@"; }
ctest_layer() { # ctest_layer NAME [WRAPPER...] -- CTEST ARGUMENTS...
    local name=$1 wrapper=()
    shift
    while [ "$1" != -- ]; do wrapper+=("$1"); shift; done
    shift
    test_layer "$name" "${wrapper[@]}" ctest "$@" --output-junit "$(layer_junit "$name")"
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
step "configure web" cmake --preset web
step "build web" cmake --build --preset web -j2

ctest_layer unit -- --preset native -j2
tests resources resource_tests
tests web-page /usr/bin/python3 -m pytest -q -p no:cacheprovider --junitxml="$(layer_junit web-page)" web # the page's logic, its site
# setup.sh's decisions and failures, install-linux.sh, the launcher's prefix, play.sh's browser and the
# package's file modes, against stand-ins (pytest, counted from its JUnit file).
tests scripts /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/setup tests/install --junitxml "$(layer_junit scripts)"
tests layer-counts bash tests/tools/layer_counts.sh # how this script counts a layer
tests own-folders bash tests/tools/own_folders.sh   # scripts empty only folders of their own
tests wait-until bash tests/tools/wait_until.sh     # the one wait of every script: its limit, stretched
tests fuzz fuzz_run
ctest_layer win32 bash tools/wine/with-xvfb.sh -- --preset win64
tests with-xvfb bash tests/tools/with_xvfb_beside.sh # two runs side by side share one wineserver
tests debian-package bash packaging/linux/validate.sh build/win64/packages/morvandel-plus_*_amd64.deb
# pytest's JUnit file gives the count; a skipped check fails (tests/e2e/conftest.py).
e2e_layer() { # e2e_layer NAME EXE [PYTEST OPTIONS...]
    tests "$1" /usr/bin/python3 -m pytest -p no:cacheprovider -rfEs tests/e2e --exe "$2" --junitxml "$(layer_junit "$1")" "${@:3}"
}
e2e_layer e2e build/win64/ui/morvandel.exe
tests soak bash tests/soak/soak.sh build/win64/ui/morvandel.exe 600 6
tests faults bash tests/soak/faults.sh build/win64/ui/morvandel.exe
# The release files once more from a fresh clone at another path: the same bytes.
tests reproducible bash tools/check-reproducible.sh --against-build

# The 32-bit build: the same Win32 tests and end-to-end runs (the Linux install and the Debian package
# are 64-bit only), under the 32-bit Wine loader. MORVANDEL_TEST_WIN32=0 leaves it out.
if [ "${MORVANDEL_TEST_WIN32:-1}" = 1 ]; then
    begun32=$SECONDS
    ctest_layer win32-i686 bash tools/wine/with-xvfb.sh -- --preset win32
    e2e_layer e2e-i686 build/win32/ui/morvandel.exe --results build/e2e-results-win32
    echo "test: the 32-bit layer in $((SECONDS - begun32))s"
else
    echo "== the 32-bit layer is left out (MORVANDEL_TEST_WIN32=0)"
fi

layers=(unit resources web-page scripts layer-counts own-folders wait-until fuzz win32 with-xvfb debian-package e2e soak
    faults reproducible)
[ "${MORVANDEL_TEST_WIN32:-1}" = 1 ] && layers+=(win32-i686 e2e-i686)
layers_all_ran "${layers[@]}"

echo "test: all layers in ${SECONDS}s"
echo "test: $LAYERS_PASSED passed, $LAYERS_FAILED failed"
[ "$LAYERS_FAILED" -eq 0 ]

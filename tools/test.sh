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
# fresh clone to compare them byte for byte. Every layer is a CTest or pytest run, counted from its JUnit
# file by tools/developer/layers.py. A layer that runs no test, skips one, crashes or does not run at all
# fails.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1

bash tools/setup.sh || exit 1

# The layers that must appear in the count, in the order they run.
layers=(unit resources web-page scripts fuzz win32 tools debian-package e2e browser soak faults reproducible)
[ "${MORVANDEL_TEST_WIN32:-1}" = 1 ] && layers+=(win32-i686 e2e-i686)

logs=build/test-logs
mkdir -p "$logs"
rm -f "$logs"/*.junit.xml "$logs"/*.rc # an earlier run's counts are not this run's
layer() { /usr/bin/python3 tools/developer/layers.py --logs "$logs" "$@"; }

step() {  # step NAME COMMAND...: runs a build step; a failure ends the run, and the layers not run fail
    echo "== $1"
    shift
    "$@" && return
    echo "FAILED: $*" >&2
    layer total "${layers[@]}"
    exit 1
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
step "configure fuzz" cmake --preset fuzz -DMORVANDEL_FUZZ_SECONDS="${FUZZ_SECONDS:-45}"
step "build fuzz" cmake --build --preset fuzz -j2
step "configure web" cmake --preset web
step "build web" cmake --build --preset web -j2

layer ctest unit -- --preset native -j2
layer pytest resources tests/resources # the generated pictures, sounds and icons: catalogue and up to date
layer pytest web-page tests/page # the page's own logic and its site
# setup.sh's decisions and failures, install-linux.sh, the launcher's prefix, play.sh's browser and the
# package's file modes, against stand-ins.
layer pytest scripts tests/setup tests/install
layer ctest fuzz -- --preset fuzz # a short coverage-guided run; the long ones are in docs/quality.md
layer ctest win32 bash tools/wine/with-xvfb.sh -- --preset win64
# The scripts' own helpers: how this script counts, own folders, the wait, with-xvfb.sh side by side.
layer pytest tools tests/tools
layer pytest debian-package tests/packaging
layer pytest e2e tests/e2e --exe build/win64/ui/morvandel.exe
# The page in Chromium, and the same game played in the page and in the 64-bit exe.
layer pytest browser tests/web
# One process through random input, option presses and complete games; then the world gone wrong.
layer pytest soak tests/soak/test_soak.py --exe build/win64/ui/morvandel.exe --results build/soak-results
layer pytest faults tests/soak/test_faults.py --exe build/win64/ui/morvandel.exe --results build/fault-results
# The release files once more from a fresh clone at another path: the same bytes.
layer junit reproducible bash tools/developer/check-reproducible.sh --against-build

# The 32-bit build: the same Win32 tests and end-to-end runs (the Linux install and the Debian package
# are 64-bit only), under the 32-bit Wine loader. MORVANDEL_TEST_WIN32=0 leaves it out.
if [ "${MORVANDEL_TEST_WIN32:-1}" = 1 ]; then
    begun32=$SECONDS
    layer ctest win32-i686 bash tools/wine/with-xvfb.sh -- --preset win32
    layer pytest e2e-i686 tests/e2e --exe build/win32/ui/morvandel.exe --results build/e2e-results-win32
    echo "test: the 32-bit layer in $((SECONDS - begun32))s"
else
    echo "== the 32-bit layer is left out (MORVANDEL_TEST_WIN32=0)"
fi

echo "test: all layers in ${SECONDS}s"
layer total "${layers[@]}"

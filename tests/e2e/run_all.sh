#!/usr/bin/env bash
# Runs every end-to-end script against a built exe (64-bit or 32-bit) on a private Xvfb of its own, in
# the project's Wine prefix ($MORVANDEL_WINEPREFIX to use another). Builds nothing.
# Usage: tests/e2e/run_all.sh build/win64/ui/morvandel.exe   (or build/win32/ui/morvandel.exe)
# Screenshots of every step: build/e2e-results/<script>/ ($E2E_RESULTS to put them elsewhere: a new or
# empty folder, or one an earlier run made; its contents go at the start).
# Ends with the line "N passed, M failed" and a non-zero exit code when anything failed.
set -uo pipefail

# The scripts, in the order they run; each takes the exe path and leaves its counts in its results
# folder. Add a script with one line here.
SCRIPTS=(
    classic_game.sh
    plus_game.sh
    help_button.sh
    late_x.sh
    planted_library.sh
    sound_cues.sh
    system_keys.sh
    installer.sh
    linux_launcher.sh
    linux_install.sh
    deb_package.sh
)
# Scripts that check the 64-bit build whatever exe they are given: the Linux install and the Debian
# package take build/win64 (and the launcher's stand-in checks need no second run).
ONLY_64=(linux_launcher.sh linux_install.sh deb_package.sh)

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -eq 1 ] || { echo "usage: $0 path/to/morvandel.exe" >&2; exit 2; }
[ -f "$1" ] || { echo "run_all: no executable at $1 (build it first: cmake --build --preset win64)" >&2; exit 2; }
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

source "$here/lib.sh"
# The results folder starts empty; one that E2E_RESULTS names and no run of ours made is left alone.
morvandel_fresh_folder "$E2E_RESULTS" .morvandel-e2e-results ||
    { echo "run_all: E2E_RESULTS names a folder of someone else's"; echo "0 passed, 1 failed"; exit 2; }
# Always a display of our own, whatever DISPLAY says: the tests need a known, undisturbed screen.
morvandel_private_display "$0" "$exe"
morvandel_fresh_folder "$E2E_RESULTS" .morvandel-e2e-results || exit 2
begun=$(e2e_now)
echo "e2e: $exe on $DISPLAY ($(xdpyinfo | awk '/dimensions:/ { print $2 }')), Wine prefix $MORVANDEL_WINEPREFIX"
morvandel_prefix_init || { echo "e2e: cannot prepare the Wine prefix"; echo "0 passed, 1 failed"; exit 1; }

passed=0
failed=0
bits=$(morvandel_pe_bits "$exe")
for script in "${SCRIPTS[@]}"; do
    name=${script%.sh}
    if [ "$bits" = 32 ] && [[ " ${ONLY_64[*]} " == *" $script "* ]]; then
        echo "e2e: $name checks the 64-bit build only; not run for a 32-bit exe"
        continue
    fi
    bash "$here/$script" "$exe"
    rc=$?
    if [ -f "$E2E_RESULTS/$name/counts" ]; then
        read -r p f <"$E2E_RESULTS/$name/counts"
    else
        p=0 f=1
        echo "FAIL: $name ended without results (exit code $rc)"
    fi
    [ "$rc" -eq 0 ] || [ "$f" -gt 0 ] || f=1
    passed=$((passed + p))
    failed=$((failed + f))
done

if [ -f "$E2E_RESULTS/start-times.txt" ]; then
    echo "e2e: start-up times (exe started -> window shown / painted):"
    sed 's/^/  /' "$E2E_RESULTS/start-times.txt"
fi
echo "e2e: screenshots in $E2E_RESULTS/ ($(e2e_since "$begun")s in all)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

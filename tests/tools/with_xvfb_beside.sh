#!/usr/bin/env bash
# Two runs of tools/wine/with-xvfb.sh side by side in one Wine prefix: the one that ends first leaves
# the prefix's wineserver alone, so the other's Wine program goes on running and its next one starts.
# About ten seconds. Usage: tests/tools/with_xvfb_beside.sh      Ends with the line "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tools/wine/env.sh"
source "$here/verdicts.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-with-xvfb.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
wine=$(morvandel_wine64) || { echo "0 passed, 1 failed"; exit 1; }
export WINEDEBUG=-all

# The first run: starts a Wine program that lasts (ping for some 60 s), says so, waits until the second
# run has ended, then reports whether the wineserver it used and that program still run, and whether a
# new program starts.
first() {
    "$wine" cmd /c "ping -n 60 127.0.0.1 >nul" </dev/null >/dev/null 2>&1 &
    local lasting=$! code=0 server
    morvandel_wait_until 60 pgrep -f -u "$(id -u)" "ping.*-n 60 127.0.0.1" >/dev/null ||
        { echo "no Wine program started" >"$scratch/first"; return; }
    server=$(morvandel_wineserver_pid) || { echo "no wineserver runs for the prefix" >"$scratch/first"; return; }
    touch "$scratch/started"
    morvandel_wait_until 120 test -e "$scratch/second-ended" || { echo "the second run did not end" >"$scratch/first"; return; }
    [ "$(morvandel_wineserver_pid)" = "$server" ] ||
        { echo "the wineserver $server of the first run was stopped by the second run" >"$scratch/first"; return; }
    # Still running, not only not yet waited for (a zombie passes kill -0).
    [ "$(awk '{ print $3 }' "/proc/$lasting/stat" 2>/dev/null)" != Z ] && kill -0 "$lasting" 2>/dev/null ||
        { echo "the Wine program of the first run was ended with the second run" >"$scratch/first"; return; }
    "$wine" cmd /c exit 7 </dev/null >/dev/null 2>&1 || code=$?
    [ "$code" = 7 ] || { echo "a new Wine program of the first run ended with $code, not 7" >"$scratch/first"; return; }
    echo ok >"$scratch/first"
}
export -f first
export wine scratch

bash "$root/tools/wine/with-xvfb.sh" bash -c 'source "$0"; first' "$root/tools/wine/env.sh" &
first_run=$!
if morvandel_wait_until 90 test -e "$scratch/started"; then
    bash "$root/tools/wine/with-xvfb.sh" "$wine" cmd /c exit 0 </dev/null >/dev/null 2>&1
    touch "$scratch/second-ended"
else
    touch "$scratch/second-ended"
fi
wait "$first_run"
first_said=$(cat "$scratch/first" 2>/dev/null)
problems=()
[ "$first_said" = ok ] || problems+=("${first_said:-the first run said nothing}")
verdict "a second run beside the first ends without ending the first run's Wine programs" "${problems[@]}"
verdicts_end

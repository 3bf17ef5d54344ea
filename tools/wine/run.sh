#!/usr/bin/env bash
# Runs a Windows executable of this project under Wine in the project's own prefix, on $DISPLAY.
# The loader is chosen by the program's bitness. CTest uses it as the emulator of the cross builds. The
# exit code is the program's. Wine's .NET and HTML engines stay off unless $WINEDLLOVERRIDES says
# otherwise.
#
# With MORVANDEL_RUN_OUTPUT=file (as CTest runs it) the program's output is passed on through a file
# once it has ended: Wine's own processes that it starts (its services, the desktop) inherit that output
# and, while the wineserver is kept running, outlive the program; on a pipe they would hold it open.
# Such a run never fails silently: Wine's error messages are on (WINEDEBUG=-all,err+all unless set), a
# step that fails before the program starts is named, and a failed program is followed by its exit
# code, its time, whether anything was printed, and what became of the wineserver and the display.
# Wine may end a program with exit code 0 where it crashed (its debugger ends it) or lost its
# wineserver, so a crash fails the run, and so does a GoogleTest program that ends before its tests
# have: GoogleTest removes its premature-exit file only at their end. With MORVANDEL_RUN_GTEST=1 that
# file is there before the program starts, so a GoogleTest program that never reached its tests fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
say() { echo "run.sh: $*" >&2; }
[ $# -ge 1 ] || { echo "usage: run.sh program.exe [arguments...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { say "no DISPLAY; run under tools/wine/with-xvfb.sh"; exit 2; }
if [ "${MORVANDEL_RUN_OUTPUT:-}" = file ]; then
    trap 'code=$?; say "failed before $1 started, at line $LINENO: $BASH_COMMAND (exit code $code)"' ERR
    export WINEDEBUG=${WINEDEBUG:--all,err+all}
fi
morvandel_prefix_init || { say "cannot prepare the Wine prefix $MORVANDEL_WINEPREFIX: $1 did not start"; exit 1; }
export WINEPREFIX=$MORVANDEL_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(morvandel_wine_for "$1") || { say "no Wine loader for $1: it did not start"; exit 1; }
[ "${MORVANDEL_RUN_OUTPUT:-}" = file ] || exec "$wine" "$@"

folder=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-run.XXXXXX")
trap 'rm -rf "$folder"' EXIT
premature=$folder/premature-exit
export TEST_PREMATURE_EXIT_FILE="Z:${premature//\//\\}" # Z: is the drive of the Unix root
[ "${MORVANDEL_RUN_GTEST:-}" != 1 ] || : >"$premature"
server=$(morvandel_wineserver_pid || true)
trap - ERR

begun=${EPOCHREALTIME//[!0-9]/}
code=0
"$wine" "$@" </dev/null >"$folder/output" 2>&1 || code=$?
took=$(((${EPOCHREALTIME//[!0-9]/} - begun) / 10000))
cat "$folder/output"
failed=$((code != 0))
if [ -e "$premature" ]; then
    say "$1 did not run its tests to their end: GoogleTest's premature-exit file is still there"
    failed=1
fi
if grep -q '^wine: Unhandled .*starting debugger' "$folder/output"; then
    say "a program of this run crashed: Wine started its debugger (see above)"
    failed=1
fi
((failed)) || exit 0

how="exit code $code"
if ((code > 128)) && signal=$(kill -l "$((code - 128))" 2>/dev/null); then
    how+=" (killed by SIG$signal)"
fi
say "$1 ended with $how after $((took / 100)).$(printf %02d $((took % 100))) s under $wine"
[ -s "$folder/output" ] || say "neither $1 nor Wine printed anything"
now=$(morvandel_wineserver_pid || true)
if [ -z "$server" ]; then
    say "no wineserver ran for $WINEPREFIX when $1 started${now:+ (one runs now: pid $now)}"
elif [ "$now" = "$server" ]; then
    say "the wineserver of $WINEPREFIX (pid $server) still runs"
else
    say "the wineserver of $WINEPREFIX (pid $server) has gone${now:+ (another runs now: pid $now)}"
fi
if xdpyinfo >/dev/null 2>&1; then
    say "the display $DISPLAY answers"
else
    say "the display $DISPLAY does not answer"
fi
((code)) && exit "$code"
exit 1

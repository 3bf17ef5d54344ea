#!/usr/bin/env bash
# Runs a Windows executable of this project under Wine in the project's own prefix, on $DISPLAY.
# The loader is chosen by the program's bitness. CTest uses it as the emulator of the cross builds. The
# exit code is the program's. Wine's .NET and HTML engines stay off unless $WINEDLLOVERRIDES says
# otherwise.
#
# With MORVANDEL_RUN_OUTPUT=file (as CTest runs it) the program's output is passed on through a file
# once it has ended: Wine's own processes that it starts (its services, the desktop) inherit that output
# and, while the wineserver is kept running, outlive the program; on a pipe they would hold it open.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
[ $# -ge 1 ] || { echo "usage: run.sh program.exe [arguments...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "run.sh: no DISPLAY; run under tools/wine/with-xvfb.sh" >&2; exit 2; }
morvandel_prefix_init
export WINEPREFIX=$MORVANDEL_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(morvandel_wine_for "$1")
[ "${MORVANDEL_RUN_OUTPUT:-}" = file ] || exec "$wine" "$@"
output=$(mktemp "${TMPDIR:-/tmp}/morvandel-run.XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
"$wine" "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"

#!/usr/bin/env bash
# Runs a Windows executable of this project under Wine in the project's own prefix, on $DISPLAY.
# CTest uses it as the emulator of the cross builds. The exit code is the program's. Wine's .NET
# and HTML engines stay off unless $WINEDLLOVERRIDES says otherwise.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
[ $# -ge 1 ] || { echo "usage: run.sh program.exe [arguments...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "run.sh: no DISPLAY; run under tools/wine/with-xvfb.sh" >&2; exit 2; }
morvandel_prefix_init
export WINEPREFIX=$MORVANDEL_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec "$(morvandel_wine_for "$1")" "$@"

#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb that lives only as long as the command, then stops
# that Xvfb and the project's wineserver. Usage: with-xvfb.sh command [arguments...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
morvandel_xvfb_start || exit 1
trap 'morvandel_prefix_stop; morvandel_xvfb_stop' EXIT
"$@"

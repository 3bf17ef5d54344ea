#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb that lives only as long as the command, then stops
# that Xvfb and the project's wineserver. The wineserver of the project's prefix is kept running for as
# long, so the programs the command starts skip Wine's cold start. Usage: with-xvfb.sh command [arguments...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
morvandel_xvfb_start || exit 1
trap 'morvandel_prefix_stop; morvandel_xvfb_stop' EXIT
morvandel_prefix_init && morvandel_prefix_keep
"$@"

#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb and with a private sound server (PulseAudio with a
# null sink, see morvandel_audio_start) that live only as long as the command, then stops both and the
# project's wineserver. The wineserver of the project's prefix is kept running for as long, so the
# programs the command starts skip Wine's cold start. Without pulseaudio installed the command runs
# with no sound device, as before. Usage: with-xvfb.sh command [arguments...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
morvandel_xvfb_start || exit 1
trap 'morvandel_prefix_stop; morvandel_audio_stop; morvandel_xvfb_stop' EXIT
if command -v pulseaudio >/dev/null; then
    morvandel_audio_start || exit 1
else
    echo "with-xvfb: pulseaudio is not installed: no sound device (tools/setup.sh installs it)" >&2
fi
morvandel_prefix_init && morvandel_prefix_keep
"$@"

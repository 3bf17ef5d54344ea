#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb and with a private sound server (PulseAudio with a
# null sink, see morvandel_audio_start) that live only as long as the command, then stops both.
# Without pulseaudio installed the command runs with no sound device, as before. The wineserver of the
# project's prefix is kept running meanwhile, so the programs the command starts skip Wine's cold
# start. Several runs may share the prefix side by side: each holds a
# shared lock on "$MORVANDEL_WINEPREFIX.users" while it runs. A run that finds no wineserver starts one
# and notes its process id in that file; the last run to end stops the wineserver (which ends every
# Wine program of the prefix) only if it is the one noted there: a wineserver that was running before,
# started by something else, is left alone. Usage: with-xvfb.sh command [arguments...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sound.sh"
users=$MORVANDEL_WINEPREFIX.users

# fd 8: "$users", held shared by every run for as long as it runs; fd 9: "$users.lock", held while a
# run looks for, starts or stops the wineserver. Neither is inherited by the command or the wineserver.
stop_wineserver_if_last() {
    flock -x 9
    flock -u 8
    if flock -n -x 8; then
        if [ -n "$(cat "$users")" ] && [ "$(morvandel_wineserver_pid)" = "$(cat "$users")" ]; then
            morvandel_prefix_stop 9>&-
        fi
        : >"$users"
    fi
    flock -u 9
}

morvandel_xvfb_start || exit 1
trap 'morvandel_xvfb_stop' EXIT
if command -v pulseaudio >/dev/null; then
    trap 'morvandel_audio_stop; morvandel_xvfb_stop' EXIT
    morvandel_audio_start || exit 1
else
    echo "with-xvfb: pulseaudio is not installed: no sound device (tools/setup.sh installs it)" >&2
fi
mkdir -p "$(dirname "$MORVANDEL_WINEPREFIX")"
exec 8>>"$users" 9>>"$users.lock"
flock -x 9
flock -s 8
trap 'stop_wineserver_if_last; morvandel_audio_stop; morvandel_xvfb_stop' EXIT
morvandel_prefix_init 8>&- 9>&-
if ! morvandel_wineserver_pid >/dev/null; then
    morvandel_prefix_keep 8>&- 9>&-
    morvandel_wineserver_pid >"$users"
fi
flock -u 9
"$@" 8>&- 9>&-

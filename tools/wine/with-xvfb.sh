#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb and with a private sound server (PulseAudio with a
# null sink) that live only as long as the command, then stops both; the project's Wine prefix is kept
# warm meanwhile (its wineserver), shared with runs side by side, and stopped by the last of them. A
# run killed outright leaves them running: the next run's start stops them. See
# tools/drive/morvandel_drive/services.py. Usage: with-xvfb.sh command [arguments...]
drive=$(cd "$(dirname "${BASH_SOURCE[0]}")/../drive" && pwd)
PYTHONPATH=$drive${PYTHONPATH:+:$PYTHONPATH} exec /usr/bin/python3 -m morvandel_drive.session "$@"

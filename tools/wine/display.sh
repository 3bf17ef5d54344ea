# shellcheck shell=bash
# A script run again on a private X display of its own (tools/wine/with-xvfb.sh, whose display and
# sound server are tools/drive/morvandel_drive/services.py's). Source this file.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh" # MORVANDEL_ROOT

# morvandel_private_display [--unless-display] SCRIPT [ARGS...]: runs the script again (with bash) on
# a private Xvfb of its own (tools/wine/with-xvfb.sh, which also keeps the prefix's wineserver warm and
# stops both at the end), unless it already runs on one; with --unless-display, also unless DISPLAY
# is set (a single test script run by hand uses the developer's display). Call it before anything
# that uses the display.
morvandel_private_display() {
    if [ "$1" = --unless-display ]; then
        shift
        [ -n "${DISPLAY:-}" ] && return 0
    fi
    morvandel_on_private_display && return 0
    exec bash "$MORVANDEL_ROOT/tools/wine/with-xvfb.sh" bash "$@"
}
morvandel_on_private_display() { [ -n "${DISPLAY:-}" ] && [ "${MORVANDEL_PRIVATE_DISPLAY:-}" = "$DISPLAY" ]; }

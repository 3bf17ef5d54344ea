# shellcheck shell=bash
# A private X display (Xvfb) for the Windows programs under test. Source this file. Xvfb is stopped by
# its process id.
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

# Starts a private Xvfb on a display that the server picks itself (-displayfd, so two runs side by side
# never race for one number) and exports DISPLAY; its pid goes to MORVANDEL_XVFB_PID. Stop it with
# morvandel_xvfb_stop.
morvandel_xvfb_start() {
    local geometry=${MORVANDEL_SCREEN:-1280x1024x24} fifo n=
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/morvandel-xvfb.XXXXXX")
    mkfifo "$fifo" || return 1
    Xvfb -displayfd 9 -screen 0 "$geometry" -nolisten tcp 9>"$fifo" >/dev/null 2>&1 &
    MORVANDEL_XVFB_PID=$!
    # The server writes its display number once it is ready to take clients.
    read -r -t 20 n <"$fifo" || true
    rm -f "$fifo"
    if [ -n "$n" ] && kill -0 "$MORVANDEL_XVFB_PID" 2>/dev/null; then
        export DISPLAY=":$n" MORVANDEL_PRIVATE_DISPLAY=":$n"
        return 0
    fi
    echo "Xvfb did not start" >&2
    kill "$MORVANDEL_XVFB_PID" 2>/dev/null || true
    MORVANDEL_XVFB_PID=
    return 1
}

morvandel_xvfb_stop() {
    [ -n "${MORVANDEL_XVFB_PID:-}" ] || return 0
    kill "$MORVANDEL_XVFB_PID" 2>/dev/null || true
    wait "$MORVANDEL_XVFB_PID" 2>/dev/null || true
    MORVANDEL_XVFB_PID=
}

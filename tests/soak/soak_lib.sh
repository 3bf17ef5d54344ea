# shellcheck shell=bash
# Shared by soak.sh and faults.sh: the end-to-end plumbing (tests/e2e/lib.sh) plus the probe that
# reads the game's process from outside, a start with extra Wine settings, and the script's own
# display and summary line. Source this file, then call soak_main NAME BODY "$@".

SOAK_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export E2E_RESULTS=${E2E_RESULTS:-$(cd "$SOAK_DIR/../.." && pwd)/build/soak-results}
# shellcheck source=../e2e/lib.sh
source "$SOAK_DIR/../e2e/lib.sh"

# soak_main NAME BODY EXE [ARGS...]: runs BODY EXE ARGS... on a private Xvfb of its own (whatever
# DISPLAY says: the soak needs an undisturbed screen), then prints "N passed, M failed" as the last
# line and exits non-zero when anything failed. BODY calls e2e_begin NAME ... and ends in e2e_finish.
soak_main() {
    local name=$1 body=$2
    shift 2
    if [ -z "${SOAK_OWN_DISPLAY:-}" ]; then
        export SOAK_OWN_DISPLAY=1
        exec "$MORVANDEL_ROOT/tools/wine/with-xvfb.sh" bash "$0" "$@"
    fi
    [ -n "${1:-}" ] && [ -f "$1" ] || { echo "usage: $0 path/to/morvandel.exe ..." >&2; exit 2; }
    SOAK_PROBE=${MORVANDEL_PROBE:-$(cd "$(dirname "$1")/.." && pwd)/tests/soak/morvandel_probe.exe}
    [ -f "$SOAK_PROBE" ] || {
        echo "$name: no probe at $SOAK_PROBE (build the target morvandel_probe, or set MORVANDEL_PROBE)" >&2
        exit 2
    }
    export SOAK_PROBE
    soak_autorepeat_off || { echo "$name: cannot switch off the key repeat of $DISPLAY" >&2; exit 2; }
    ("$body" "$@")
    local rc=$? passed=0 failed=1
    [ -f "$E2E_RESULTS/$name/counts" ] && read -r passed failed <"$E2E_RESULTS/$name/counts"
    [ "$rc" -eq 0 ] || [ "$failed" -gt 0 ] || failed=1
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Switches off the X server's key repeat on our private display. A key press and its release are
# sent together, but under load xdotool can be held up between them for more than the repeat delay
# (660 ms on Xvfb); the server then adds repeated presses, which the game rightly takes as more
# arrow keys, and the window is no longer where the inputs put it.
soak_autorepeat_off() {
    "$E2E_PY" - <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
x11.XAutoRepeatOff(ctypes.c_void_p(display))
x11.XCloseDisplay(ctypes.c_void_p(display))
PY
}

# soak_probe [ARGS...]: the probe, run in the game's Wine prefix.
# Its lines end in CR LF (the C runtime of Windows); the CRs are dropped.
soak_probe() {
    "$MORVANDEL_ROOT/tools/wine/run.sh" "$SOAK_PROBE" "$@" 2>>"$E2E_DIR/probe.log" | tr -d "\r"
    return "${PIPESTATUS[0]}"
}

# soak_figures LABEL: the probe's figures of the game's process, plus what Linux sees of the Wine
# process: its anonymous resident memory (RssAnon, KiB) and its threads (each Wine thread commits
# about 3 MiB of private memory for its stacks), as one line "label gdi=.. windows=.. ...",
# appended to figures.txt and printed. Fails the case when the probe cannot read them.
soak_figures() {
    local line anon threads
    line=$(soak_probe) || e2e_fail "the probe found no game window (see $E2E_DIR/probe.log)"
    anon=$(awk '/^RssAnon:/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null)
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null)
    line="$1 $line rss_anon_kib=${anon:--1} threads=${threads:--1} seconds=$(e2e_since "$E2E_BEGUN")"
    echo "$line" >>"$E2E_DIR/figures.txt"
    echo "$line"
}

# soak_field LINE KEY: the value of KEY=value in a figures line.
soak_field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<" $1"; }

# soak_window_gone TITLE SECONDS: waits until no window is named TITLE (an anchored pattern).
soak_window_gone() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        xdotool search --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# soak_window_shown TITLE SECONDS: waits for a visible window named TITLE; its id in SOAK_WID.
soak_window_shown() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        SOAK_WID=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$SOAK_WID" ] && return 0
        sleep 0.1
    done
    return 1
}

# soak_root_shot LABEL: the whole screen, kept as NN-LABEL.png (for message boxes and other windows).
soak_root_shot() {
    E2E_SHOT=$E2E_DIR/$(e2e_step)-$1.png
    import -silent -window root "$E2E_SHOT" 2>/dev/null
}

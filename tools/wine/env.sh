# Shared helpers for running the Windows build under Wine on a private X display. Source this file.
# Everything started here is stopped by its process id (Xvfb) or through its own prefix (wineserver).

MORVANDEL_ROOT=${MORVANDEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
MORVANDEL_WINEPREFIX=${MORVANDEL_WINEPREFIX:-$MORVANDEL_ROOT/build/wineprefix}

# Debian installs the 64-bit loader off PATH.
morvandel_wine64() {
    local loader
    for loader in /usr/lib/wine/wine64 /usr/lib/x86_64-linux-gnu/wine/wine64 "$(command -v wine64 2>/dev/null)"; do
        [ -n "$loader" ] && [ -x "$loader" ] && { echo "$loader"; return 0; }
    done
    loader=$(dpkg -L wine64 2>/dev/null | grep -E '/wine64$' | head -n 1)
    [ -n "$loader" ] && [ -x "$loader" ] && { echo "$loader"; return 0; }
    echo "wine64 loader not found: run tools/setup.sh" >&2
    return 1
}

morvandel_wineserver() {
    local dir
    dir=$(dirname "$(morvandel_wine64)")
    if [ -x "$dir/wineserver" ]; then echo "$dir/wineserver"; else command -v wineserver; fi
}

# Creates the project's Wine prefix once: no Mono or Gecko installers, and the face "Arial" drawn with
# the metric-compatible Liberation Sans. Safe to call from several processes at once.
morvandel_prefix_init() {
    local prefix=${1:-$MORVANDEL_WINEPREFIX} wine
    wine=$(morvandel_wine64) || return 1
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/.morvandel-ready" ] && exit 0
        export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        "$wine" wineboot -i >/dev/null 2>&1 || exit 1
        for face in Arial "Arial Bold"; do
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
                /d "Liberation Sans" /f >/dev/null 2>&1 || exit 1
        done
        "$(morvandel_wineserver)" -w
        touch "$prefix/.morvandel-ready"
    ) 9>"$prefix.lock"
}

# Stops the wineserver of our own prefix (and with it every Wine process in that prefix).
morvandel_prefix_stop() {
    WINEPREFIX=${1:-$MORVANDEL_WINEPREFIX} "$(morvandel_wineserver)" -k 2>/dev/null || true
}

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
        export DISPLAY=":$n"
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

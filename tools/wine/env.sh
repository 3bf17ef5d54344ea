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

# The 32-bit loader (an i386 program: on a 64-bit-only kernel it runs under qemu-i386). It serves the
# same prefix as the 64-bit one, whose wineserver it joins.
morvandel_wine32() {
    local loader
    for loader in /usr/lib/wine/wine /usr/lib/i386-linux-gnu/wine/wine; do
        [ -x "$loader" ] && { echo "$loader"; return 0; }
    done
    echo "32-bit wine loader not found: run tools/setup.sh" >&2
    return 1
}

# morvandel_pe_bits FILE: 32 for a PE32 program, 64 for a PE32+ one, nothing (status 1) otherwise.
morvandel_pe_bits() {
    local header magic
    [ -f "$1" ] || return 1
    header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
    [[ $header =~ ^[0-9]+$ ]] || return 1
    [ "$(od -An -tx1 -j"$header" -N4 "$1" 2>/dev/null | tr -d ' ')" = 50450000 ] || return 1  # "PE\0\0"
    magic=$(od -An -tx2 -j$((header + 24)) -N2 "$1" 2>/dev/null | tr -d ' ')
    case $magic in
        010b) echo 32 ;;
        020b) echo 64 ;;
        *) return 1 ;;
    esac
}

# morvandel_wine_for PROGRAM: the loader for that Windows program, by its bitness; the 64-bit one for
# anything that is not a 32-bit program file (a builtin such as "reg", say).
morvandel_wine_for() {
    if [ "$(morvandel_pe_bits "$1")" = 32 ]; then morvandel_wine32; else morvandel_wine64; fi
}

# morvandel_i386_handlers [BINFMT-FOLDER]: the enabled binfmt_misc handlers that take i386 programs (an
# ELF32 magic at offset 0 with machine 3), one "NAME INTERPRETER" a line.
morvandel_i386_handlers() {
    local entry
    for entry in "${1:-/proc/sys/fs/binfmt_misc}"/*; do
        case ${entry##*/} in register | status) continue ;; esac
        [ -f "$entry" ] && [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ] || continue
        grep -qE '^offset 0$' "$entry" && grep -qE '^magic 7f454c4601[0-9a-f]{26}0300' "$entry" || continue
        echo "${entry##*/} $(sed -n 's/^interpreter //p' "$entry")"
    done
}

# True where i386 programs, the 32-bit Wine loader among them, run through qemu-i386 (binfmt_misc): an
# enabled handler of i386 programs whose emulator is qemu-i386, tools/setup.sh's own (morvandel-i386)
# or one that was there before.
morvandel_i386_emulated() { morvandel_i386_handlers | grep -qE '^[^ ]+ .*(qemu-i386|i386-binfmt)'; }

# morvandel_wait_scale PROGRAM: how many times longer than for the 64-bit build a test's waits may be for
# that program: a 32-bit one runs under qemu-i386 where binfmt_misc hands i386 programs to it (a kernel
# without 32-bit support). $MORVANDEL_WAIT_SCALE wins.
morvandel_wait_scale() {
    if [ -n "${MORVANDEL_WAIT_SCALE:-}" ]; then
        echo "$MORVANDEL_WAIT_SCALE"
    elif [ "$(morvandel_pe_bits "$1")" = 32 ] && morvandel_i386_emulated; then
        echo 10
    else
        echo 1
    fi
}

# morvandel_scaled SECONDS: a limit stretched by the wait scale of the program under test
# ($MORVANDEL_WAIT_SCALE, 1 when unset; e2e_begin sets it from the exe, see morvandel_wait_scale).
morvandel_scaled() { awk -v t="$1" -v k="${MORVANDEL_WAIT_SCALE:-1}" 'BEGIN { print t * k }'; }

# morvandel_wait_until SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds (status 0, then 0),
# at most SECONDS stretched by the wait scale (then 1, the caller fails with its own message). The
# command runs at least once and once more after the last pause; between tries it pauses
# $MORVANDEL_WAIT_INTERVAL seconds (0.1). Every wait of the scripts goes through here: a wait whose
# sign can also show that waiting is pointless (the program ended) lets COMMAND succeed on either and
# tells them apart afterwards.
morvandel_wait_until() {
    local limit start
    limit=$(awk -v t="$1" -v k="${MORVANDEL_WAIT_SCALE:-1}" 'BEGIN { printf "%d", t * k * 1000000 }')
    shift
    start=${EPOCHREALTIME//[!0-9]/}
    until "$@"; do
        ((${EPOCHREALTIME//[!0-9]/} - start > limit)) && return 1
        sleep "${MORVANDEL_WAIT_INTERVAL:-0.1}"
    done
}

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

morvandel_wineserver() {
    local dir
    dir=$(dirname "$(morvandel_wine64)")
    if [ -x "$dir/wineserver" ]; then echo "$dir/wineserver"; else command -v wineserver; fi
}

# morvandel_wineserver_pid [PREFIX]: the process id of the wineserver running for that prefix, if one
# runs: a wineserver works in a folder named after the prefix's device and inode ("server-DEV-INODE").
morvandel_wineserver_pid() {
    local prefix=${1:-$MORVANDEL_WINEPREFIX} name pid device inode
    [ -d "$prefix" ] || return 1
    read -r device inode < <(stat -c '%d %i' "$prefix")
    name=$(printf 'server-%x-%x' "$device" "$inode")
    for pid in $(pgrep -u "$(id -u)" '^wineserver'); do
        [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && { echo "$pid"; return 0; }
    done
    return 1
}

# morvandel_fresh_folder DIR MARK: makes DIR an empty folder for a new run, holding the file MARK (the
# sign that a run of ours made it). A folder already there is removed only when it is ours: inside the
# project's build folder, or carrying MARK, or empty. Any other is left as it is: status 1, and the
# reason on stderr. For the folders that a variable can name (E2E_RESULTS, REPRODUCIBLE_DIR).
morvandel_fresh_folder() {
    local dir=$1 mark=$2 real build
    if [ -e "$dir" ] || [ -L "$dir" ]; then
        [ -d "$dir" ] && [ ! -L "$dir" ] || { echo "$dir is not a folder: left as it is" >&2; return 1; }
        real=$(cd "$dir" && pwd -P)
        build=$(cd "$MORVANDEL_ROOT" && mkdir -p build && cd build && pwd -P)
        if [[ $real != "$build"/* ]] && [ ! -e "$dir/$mark" ] && [ -n "$(ls -A "$dir")" ]; then
            echo "$dir holds files and no $mark, so no run of ours made it: left as it is (name a new or empty folder)" >&2
            return 1
        fi
        rm -rf "$dir"
    fi
    mkdir -p "$dir" && : >"$dir/$mark"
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

# Keeps the wineserver of a prepared prefix (and Wine's own services with it) running until
# morvandel_prefix_stop: a program's start then skips the server's and the services' cold start. The
# services are started here by a 64-bit program: started by the first program of a session, they would
# be 32-bit ones for a 32-bit program, and run under the emulator too.
morvandel_prefix_keep() {
    local prefix=${1:-$MORVANDEL_WINEPREFIX}
    WINEPREFIX=$prefix "$(morvandel_wineserver)" -p 2>/dev/null || true
    WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$(morvandel_wine64)" cmd.exe /c exit 0 \
        </dev/null >/dev/null 2>&1 || true
}

# Stops the wineserver of our own prefix (and with it every Wine process in that prefix), and waits
# until it has gone: a program started meanwhile could join the server that is ending.
morvandel_prefix_stop() {
    local prefix=${1:-$MORVANDEL_WINEPREFIX}
    WINEPREFIX=$prefix "$(morvandel_wineserver)" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$(morvandel_wineserver)" -w 2>/dev/null || true
}

# The private Xvfb and sound server of a run are tools/drive/morvandel_drive/services.py's
# (tools/wine/with-xvfb.sh, the pytest layers).

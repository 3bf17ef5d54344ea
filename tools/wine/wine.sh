# shellcheck shell=bash
# Wine for the Windows builds: the loader for a program's bitness, and the project's own prefix with its
# wineserver. Source this file. The wineserver is stopped through its own prefix, never by name.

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

# Creates the project's Wine prefix once: no Mono or Gecko installers, and the face "Arial" drawn with
# the metric-compatible Liberation Sans. Safe to call from several processes at once. Wine's messages
# go to PREFIX.log; a step that fails is named on stderr.
morvandel_prefix_init() {
    local prefix=${1:-$MORVANDEL_WINEPREFIX} wine
    wine=$(morvandel_wine64) || return 1
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/.morvandel-ready" ] && exit 0
        export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        failed() { echo "cannot make the Wine prefix $prefix: $1 failed (Wine's messages: $prefix.log)" >&2; exit 1; }
        "$wine" wineboot -i >"$prefix.log" 2>&1 || failed "wineboot -i"
        for face in Arial "Arial Bold"; do
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
                /d "Liberation Sans" /f >>"$prefix.log" 2>&1 || failed "the replacement of $face"
        done
        "$(morvandel_wineserver)" -w
        touch "$prefix/.morvandel-ready"
    ) 9>"$prefix.lock"
}

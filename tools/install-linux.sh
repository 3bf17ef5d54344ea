#!/usr/bin/env bash
# Installs Morvandel+ for the current Linux user from a clone: the 64-bit Windows build and its help
# (the .chm and its pages as HTML, which the help button opens in the browser), the launcher that
# starts it under Wine in a prefix of its own, the menu entry and the icons. Launcher, menu entry and
# icons are those of the Debian package (packaging/linux/). It needs a build (build/win64); without
# one it asks before it sets the machine up and builds.
#   tools/install-linux.sh [--uninstall]     (PREFIX defaults to ~/.local)
# --uninstall removes what the install wrote (listed in its folder) and leaves the player's Wine prefix.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${PREFIX:-$HOME/.local}
data=$prefix/share/morvandel-plus
launcher=$prefix/bin/morvandel-plus
desktop=$prefix/share/applications/morvandel-plus.desktop
icons=$prefix/share/icons/hicolor
manifest=$data/installed-files
# The launcher keeps the player's Wine prefix here (the same place as for the Debian package); a
# relative XDG_DATA_HOME is ignored, as the XDG rules say.
case ${XDG_DATA_HOME:-} in
    /*) wine_prefix=$XDG_DATA_HOME/morvandel-plus/wineprefix ;;
    *) wine_prefix=$HOME/.local/share/morvandel-plus/wineprefix ;;
esac

say() { echo "install-linux: $*"; }

if [ "${1:-}" = "--uninstall" ]; then
    if [ -f "$manifest" ]; then
        mapfile -t written <"$manifest"
    else  # an install made before the list was kept
        written=("$launcher" "$desktop" "$data/morvandel.exe" "$data/morvandel-help.chm")
        for png in "$icons"/*/apps/morvandel-plus.png; do written+=("$png"); done
    fi
    for file in "${written[@]}"; do rm -f -- "$file"; done
    rm -f -- "$manifest"
    rmdir -- "$data/help" "$data" 2>/dev/null || true  # ours, once empty
    say "Morvandel+ removed from $prefix (${#written[@]} files)"
    if [ -d "$wine_prefix" ]; then
        say "your Wine prefix stays: $wine_prefix"
        say "to remove it too, once the game is closed: rm -r $(printf '%q' "$wine_prefix")"
    fi
    exit 0
fi

exe=$root/build/win64/ui/morvandel.exe
if [ ! -f "$exe" ]; then
    say "there is no build of the game at $exe"
    cat <<EOF
install-linux: to make one, run from $root:
    tools/setup.sh && cmake --preset win64 && cmake --build --preset win64 -j2
install-linux: tools/setup.sh installs what the build and the tests need, system-wide with apt (root
install-linux: or sudo): the 35 or so packages listed in it (compilers, Wine, Xvfb, ...) with what they
install-linux: need, the i386 architecture for the 32-bit Wine and, where the kernel runs no 32-bit
install-linux: programs, qemu-user 10 (from the release's backports suite on Debian 12) registered
install-linux: with binfmt_misc. docs/setup.md says how to undo each.
EOF
    answer=
    if [ -t 0 ]; then
        read -r -p "install-linux: run tools/setup.sh and build now? [y/N] " answer || true
    fi
    case $answer in
        y | Y | yes) ;;
        *) say "nothing installed"; exit 1 ;;
    esac
    bash "$root/tools/setup.sh"
    (cd "$root" && cmake --preset win64 >/dev/null && cmake --build --preset win64 -j2)
fi
case $prefix$data in
    *$'\n'*) say "a folder name with a line break cannot go into a menu entry: $prefix"; exit 1 ;;
esac

# sed_text TEXT: TEXT for the right-hand side of sed's s|...|...|.
sed_text() {
    local text=${1//\\/\\\\}
    text=${text//&/\\&}
    printf '%s' "${text//|/\\|}"
}
# shell_word TEXT: TEXT inside single quotes, for the launcher's game_dir='...'.
shell_word() { printf '%s' "${1//\'/\'\\\'\'}"; }
# exec_word TEXT: TEXT as one argument of a menu entry's Exec key: quoted, with ", `, $ and \
# escaped and % doubled (the quoting rules), then every \ doubled (the string rules).
exec_word() {
    local text=${1//\\/\\\\}
    text=${text//\"/\\\"}
    text=${text//\`/\\\`}
    text=${text//\$/\\\$}
    text=${text//%/%%}
    text="\"$text\""
    printf '%s' "${text//\\/\\\\}"
}

written=()
put() {  # put MODE SOURCE DESTINATION
    install -D -m "$1" "$2" "$3"
    written+=("$3")
}
mkdir -p "$data" "$(dirname "$launcher")" "$(dirname "$desktop")"
put 644 "$exe" "$data/morvandel.exe"
put 644 "$root/build/win64/ui/morvandel-help.chm" "$data/morvandel-help.chm"
put 755 "$root/packaging/linux/open-help.sh" "$data/open-help"
for page in "$root"/help/*.htm "$root/help/style.css"; do
    put 644 "$page" "$data/help/${page##*/}"
done
sed "s|@GAME_DIR@|$(sed_text "$(shell_word "$data")")|" "$root/packaging/linux/morvandel-plus.sh" >"$launcher"
chmod 755 "$launcher"
written+=("$launcher")
# ~/.local/bin may not be on PATH: the menu entry names the launcher by its full path.
sed "s|^Exec=.*|Exec=$(sed_text "$(exec_word "$launcher")")|" "$root/packaging/linux/morvandel-plus.desktop" >"$desktop"
written+=("$desktop")
for png in "$root"/resources/icons/morvandel-*.png; do
    size=${png##*-}
    size=${size%.png}
    put 644 "$png" "$icons/${size}x$size/apps/morvandel-plus.png"
done
printf '%s\n' "${written[@]}" >"$manifest"

say "Morvandel+ installed: $launcher, menu entry $desktop (${#written[@]} files, listed in $manifest)"
say "the first start sets up a Wine prefix in $wine_prefix; tools/install-linux.sh --uninstall removes the game"

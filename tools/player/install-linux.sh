#!/usr/bin/env bash
# Installs Morvandel+ for the current Linux user from a clone: the 64-bit Windows build and its help
# (the .chm and its pages as HTML, which the help button opens in the browser), the launcher that
# starts it under Wine in a prefix of its own, the menu entry and the icons. Launcher, menu entry and
# icons are those of the Debian package (packaging/linux/). It needs a build (build/win64); without
# one it asks before it sets the machine up and builds.
#   tools/player/install-linux.sh [--uninstall]     (PREFIX, an absolute folder, defaults to ~/.local)
# The game goes to PREFIX/lib/morvandel-plus, as the package's to /usr/lib: never into the folder of
# the player's Wine prefix (~/.local/share/morvandel-plus), which players are told to remove. It lists
# what it wrote in that folder; it never overwrites a file that no such list names (a package's, the
# player's). --uninstall removes what the list names, and nothing without a list; it leaves the
# player's Wine prefix. A list is only a claim (the earlier one sits in the Wine prefix's folder, which
# any Windows program there can write): a line counts only where it names a file of a kind this script
# writes, under PREFIX, reached through no "..", no symbolic link and no package's (dpkg -S). Others
# are named and left alone. One run at a time for each PREFIX.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
prefix=${PREFIX:-$HOME/.local}

say() { echo "install-linux: $*"; }

# The launcher and the menu entry name the game's folder from anywhere: a relative one would be
# looked for in whatever folder the game is started from.
case $prefix in
    /*) ;;
    *) say "PREFIX must be an absolute folder, not '$prefix' (say PREFIX=\"\$PWD/$prefix\"); nothing changed" >&2; exit 2 ;;
esac
# A menu entry is one line of text: a tab or a line break in its command's folder breaks it.
case $prefix in
    *[[:cntrl:]]*) say "PREFIX holds a control character (a tab, a line break...), which a menu entry cannot carry: $(printf '%q' "$prefix"); nothing changed" >&2; exit 2 ;;
esac
while [ "$prefix" != / ] && [ "${prefix%/}" != "$prefix" ]; do prefix=${prefix%/}; done
data=$prefix/lib/morvandel-plus
launcher=$prefix/bin/morvandel-plus
desktop=$prefix/share/applications/morvandel-plus.desktop
icons=$prefix/share/icons/hicolor
manifest=$data/installed-files
# Where installs of earlier versions kept the game and its list (the folder of the Wine prefix).
earlier_manifest=$prefix/share/morvandel-plus/installed-files
# The launcher's folder for the player's Wine prefix (MORVANDEL_DATA, else by the XDG rules, which
# ignore a relative XDG_DATA_HOME); the same for the Debian package's launcher.
case ${XDG_DATA_HOME:-} in
    /*) wine_data=$XDG_DATA_HOME/morvandel-plus ;;
    *) wine_data=$HOME/.local/share/morvandel-plus ;;
esac
wine_data=${MORVANDEL_DATA:-$wine_data}
wine_prefix=$wine_data/wineprefix

# The kinds of file an install writes (those of earlier versions too), as patterns of the path
# below PREFIX.
kinds=(
    lib/morvandel-plus/morvandel.exe lib/morvandel-plus/morvandel-help.chm lib/morvandel-plus/open-help
    'lib/morvandel-plus/help/*.htm' lib/morvandel-plus/help/style.css
    share/morvandel-plus/morvandel.exe share/morvandel-plus/morvandel-help.chm share/morvandel-plus/open-help
    'share/morvandel-plus/help/*.htm' share/morvandel-plus/help/style.css
    bin/morvandel-plus share/applications/morvandel-plus.desktop
    'share/icons/hicolor/*x*/apps/morvandel-plus.png'
)
prefix_real=$(realpath -m -- "$prefix")

# owned_by_packages FILE...: those of the files that dpkg says a package owns, one a line.
owned_by_packages() {
    [ $# -gt 0 ] && command -v dpkg >/dev/null || return 0
    # "PACKAGE[, PACKAGE]: PATH" for each owned one; "diversion by ..." lines name no owner.
    dpkg -S -- "$@" 2>/dev/null | sed -n '/^diversion by /d; s/^[^:]*: //p' | sort -u || true
}

# judge FILE...: WHY[i] says why the i-th FILE is not this script's to replace or remove, empty when it
# is: one elsewhere, through "." or "..", of a kind it does not write, reached through a symbolic link
# below PREFIX, not a plain file, or a package's.
judge() {
    local -a files=("$@") parents=() reals=()
    local -A owned=()
    local i file below kind parent
    WHY=()
    [ $# -gt 0 ] || return 0
    for file in "${files[@]}"; do parent=${file%/*}; parents+=("${parent:-/}"); done
    mapfile -t reals < <(realpath -m -- "${parents[@]}")
    while IFS= read -r file; do [ -z "$file" ] || owned["$file"]=1; done < <(owned_by_packages "${files[@]}")
    for i in "${!files[@]}"; do
        file=${files[i]}
        below=${file#"$prefix"/}
        [ "$prefix" != / ] || below=${file#/}
        WHY[i]=
        if [ "$below" = "$file" ]; then WHY[i]="not under $prefix"; continue; fi
        case /$below/ in */../* | */./* | *//*) WHY[i]="its path goes through . or .."; continue ;; esac
        for kind in "${kinds[@]}"; do
            # A kind's * stands for part of one name: as many slashes on both sides.
            # shellcheck disable=SC2053 # a pattern
            [[ $below == $kind && ${below//[!\/]/} == "${kind//[!\/]/}" ]] && break
            kind=
        done
        if [ -z "$kind" ]; then WHY[i]="not a file of a kind this script writes"; continue; fi
        parent=$prefix_real/$below
        parent=${parent%/*}
        if [ "${reals[i]}" != "$parent" ]; then WHY[i]="reached through a symbolic link"; continue; fi
        if [ -L "$file" ] || { [ -e "$file" ] && [ ! -f "$file" ]; }; then WHY[i]="not a plain file"; continue; fi
        [ -z "${owned[$file]:-}" ] || WHY[i]="a package's (dpkg -S names its owner)"
    done
}

# The files earlier installs listed that are this script's own, one a line (nothing when there is no
# list); every other line is named, with why, and left alone.
listed() {
    local list i
    local -a lines=()
    for list in "$manifest" "$earlier_manifest"; do
        [ ! -f "$list" ] || mapfile -t -O "${#lines[@]}" lines <"$list"
    done
    for i in "${!lines[@]}"; do [ -n "${lines[i]}" ] || unset 'lines[i]'; done
    judge "${lines[@]}"
    lines=("${lines[@]}")
    for i in "${!lines[@]}"; do
        if [ -n "${WHY[i]}" ]; then
            say "a list names $(printf '%q' "${lines[i]}"), left alone: ${WHY[i]}" >&2
        else
            printf '%s\n' "${lines[i]}"
        fi
    done
}

# remove_listed FILE...: removes each file that is there; REMOVED counts them.
remove_listed() {
    local file
    REMOVED=0
    for file in "$@"; do
        if [ -e "$file" ] || [ -L "$file" ]; then
            rm -f -- "$file"
            REMOVED=$((REMOVED + 1))
        fi
    done
}

# Once empty, the folders that only the game uses (and those of earlier versions).
remove_empty_folders() {
    rmdir -- "$data/help" "$data" "$prefix/share/morvandel-plus/help" "$prefix/share/morvandel-plus" 2>/dev/null || true
}

# One install or uninstall at a time for a PREFIX: a lock on its folder (of whoever may write there, and
# the same folder however PREFIX spells it).
lock_prefix() {
    [ -d "$prefix" ] || mkdir -p -- "$prefix"
    exec 7<"$prefix"
    if ! flock -n 7; then
        say "another install or uninstall is at work on $prefix: waiting until it has ended"
        flock 7
    fi
}

if [ "${1:-}" = "--uninstall" ]; then
    [ ! -d "$prefix" ] || lock_prefix
    if [ ! -f "$manifest" ] && [ ! -f "$earlier_manifest" ]; then
        say "there is no list of what an install wrote under $prefix ($manifest): nothing removed" >&2
        say "it removes only files its list names; files of Morvandel+ without one are not its own to remove (dpkg -S FILE names a package's, which apt removes): remove by hand only those you know you put there" >&2
        exit 1
    fi
    mapfile -t written < <(listed)
    remove_listed "${written[@]}"
    rm -f -- "$manifest" "$earlier_manifest"
    remove_empty_folders
    gone=$((${#written[@]} - REMOVED))
    say "Morvandel+ removed from $prefix ($REMOVED files$([ "$gone" -eq 0 ] || echo "; $gone listed files were already gone"))"
    if [ -d "$wine_prefix" ]; then
        say "your Wine prefix stays: $wine_prefix"
        say "to remove it too, once the game is closed: rm -r $(printf '%q' "$wine_prefix")"
    fi
    exit 0
fi

# The game's folder and the Wine prefix's never share a folder: removing either keeps the other.
case "$data/" in
    "$wine_data/"*) overlap=yes ;;
    *) case "$wine_data/" in "$data/"*) overlap=yes ;; *) overlap= ;; esac ;;
esac
if [ -n "$overlap" ]; then
    say "the game's folder $data and the Wine prefix's $wine_data would share a folder: choose another PREFIX; nothing changed" >&2
    exit 2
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

# What goes where: "MODE SOURCE" by destination. The launcher and the menu entry are made in a
# folder of their own first, so that nothing is written before every destination was checked.
staged=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-install.XXXXXX")
trap 'rm -rf "$staged"' EXIT
sed "s|@GAME_DIR@|$(sed_text "$(shell_word "$data")")|" "$root/packaging/linux/morvandel-plus.sh" >"$staged/launcher"
# ~/.local/bin may not be on PATH: the menu entry names the launcher by its full path.
sed "s|^Exec=.*|Exec=$(sed_text "$(exec_word "$launcher")")|" "$root/packaging/linux/morvandel-plus.desktop" >"$staged/desktop"
declare -A plan=(
    ["$data/morvandel.exe"]="644 $exe"
    ["$data/morvandel-help.chm"]="644 $root/build/win64/ui/morvandel-help.chm"
    ["$data/open-help"]="755 $root/packaging/linux/open-help.sh"
    ["$launcher"]="755 $staged/launcher"
    ["$desktop"]="644 $staged/desktop"
)
for page in "$root"/help/*.htm "$root/help/style.css"; do
    plan["$data/help/${page##*/}"]="644 $page"
done
for png in "$root"/resources/icons/morvandel-*.png; do
    size=${png##*-}
    size=${size%.png}
    plan["$icons/${size}x$size/apps/morvandel-plus.png"]="644 $png"
done

# A file already there is replaced only when an earlier install listed it as its own; nothing is
# written through a symbolic link below PREFIX.
lock_prefix
mapfile -t earlier < <(listed)
declare -A ours=()
for file in "${earlier[@]}"; do ours["$file"]=1; done
others=()
destinations=("${!plan[@]}")
judge "${destinations[@]}"
for i in "${!destinations[@]}"; do
    file=${destinations[i]}
    # A package's file is "there" too; any other reason is a link below PREFIX.
    if { { [ -e "$file" ] || [ -L "$file" ]; } && [ -z "${ours[$file]:-}" ]; } || [ -n "${WHY[i]}" ]; then others+=("$file"); fi
done
if [ ${#others[@]} -gt 0 ]; then
    say "these files are there and no list of an earlier install names them as its own (a package's, or yours), or their folder is a symbolic link: nothing installed" >&2
    printf '    %s\n' "${others[@]}" >&2
    say "install elsewhere (PREFIX=...), or remove the package that owns them (dpkg -S FILE names it)" >&2
    exit 1
fi

for file in "${!plan[@]}"; do
    install -D -m "${plan[$file]%% *}" "${plan[$file]#* }" "$file"
done
# A new file renamed over the list: a link left in its place is replaced, not followed.
list=$(mktemp "$data/.installed-files.XXXXXX")
printf '%s\n' "${!plan[@]}" | sort >"$list"
chmod 644 "$list"
mv -fT -- "$list" "$manifest"
# What an earlier install wrote and this one did not (a page since gone, the folder of earlier
# versions) goes, with the earlier list.
stale=()
for file in "${earlier[@]}"; do [ -n "${plan[$file]:-}" ] || stale+=("$file"); done
remove_listed "${stale[@]}"
[ "$earlier_manifest" = "$manifest" ] || rm -f -- "$earlier_manifest"
remove_empty_folders

say "Morvandel+ installed: $launcher, menu entry $desktop (${#plan[@]} files, listed in $manifest)"
[ "$REMOVED" -eq 0 ] || say "removed $REMOVED files of an earlier install that this one no longer has"
say "the first start sets up a Wine prefix in $wine_prefix; tools/player/install-linux.sh --uninstall removes the game"

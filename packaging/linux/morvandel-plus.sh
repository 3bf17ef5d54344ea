#!/bin/sh
# Starts Morvandel+, a Windows game, under Wine. The game runs in a Wine prefix of the player's own,
# made on the first start under $XDG_DATA_HOME/morvandel-plus (by default ~/.local/share), or
# $MORVANDEL_DATA (tools/play.sh's, which leaves the player's XDG folders to the browser of the help).
# The line below is set when the launcher is installed: the folder of morvandel.exe, which also holds
# the help's pages and the program that shows them (open-help).
game_dir='@GAME_DIR@'
set -e

say() { echo "morvandel-plus: $*" >&2; }

# The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME/morvandel-plus ;;
    *) data=$HOME/.local/share/morvandel-plus ;;
esac
data=${MORVANDEL_DATA:-$data}
export WINEPREFIX="$data/wineprefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine installers, and no menu entries or file types registered by Wine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The game's help button asks Wine to open the .chm; the prefix hands that to this program.
export MORVANDEL_HELP_OPENER="$game_dir/open-help"
# What the first start did, for when it fails.
log=$data/wine-setup.log

# The folder is the player's own, and no link to another's: the launcher writes into it, and a Wine
# prefix that another may change would run their programs as the player.
if [ -L "$data" ] || { [ -e "$data" ] && { [ ! -d "$data" ] || [ ! -O "$data" ]; }; }; then
    say "$data is not a folder of yours (a symbolic link, or someone else's): not starting; remove it, or set MORVANDEL_DATA to a folder of your own"
    exit 1
fi
# new_file FILE: FILE made afresh, empty, for this user: a link or file left at its name is replaced,
# never followed.
new_file() {
    fresh=$(mktemp "$1.XXXXXX")
    mv -fT "$fresh" "$1"
}
# What the settings below are; a prefix made by an older launcher gets them on its next start.
settings="help-in-browser 3"

# The 64-bit loader: Debian keeps it off PATH; elsewhere it is wine64 or wine on PATH.
wine=
for loader in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$loader" ] && [ -x "$loader" ]; then
        wine=$loader
        break
    fi
done
if [ -z "$wine" ]; then
    say "Wine is not installed (no /usr/lib/wine/wine64, and no wine64 or wine on PATH): install the package wine64"
    exit 1
fi
wineserver=
for server in "$(dirname "$wine")/wineserver64" "$(dirname "$wine")/wineserver" "$(command -v wineserver || true)"; do
    if [ -n "$server" ] && [ -x "$server" ]; then
        wineserver=$server
        break
    fi
done
if [ ! -f "$game_dir/morvandel.exe" ]; then
    say "the game is missing: $game_dir/morvandel.exe"
    exit 1
fi

# step WHAT COMMAND...: runs a set-up step with its output in the log; a failure says what and where.
# The shell waits for it with "wait", which a Ctrl-C ends at once (Wine's programs do not end on it).
step() {
    what=$1
    shift
    echo "== $what" >>"$log"
    "$@" >>"$log" 2>&1 &
    step_pid=$!
    if ! wait "$step_pid"; then
        say "setting up Wine failed: $what (in $WINEPREFIX); Wine's messages are in $log"
        exit 1
    fi
}

# Ends every Wine process of the prefix and waits until its wineserver has gone: a prefix is removed
# only once nothing writes to it any more.
stop_prefix() {
    [ -n "$wineserver" ] && [ -d "$WINEPREFIX" ] || return 0
    "$wineserver" -k >>"$log" 2>&1 || true
    "$wineserver" -w >>"$log" 2>&1 || true
}

# The prefix's settings: the game's Arial drawn with the metric-compatible Liberation Sans, and .chm
# files handed to the Linux desktop through winebrowser, which runs the first of its "Browsers" that
# it can start, with the address as the last argument. The one entry here hands a .chm to the game's
# own open-help (Wine's help viewer draws no pages without Wine's HTML engine, which Debian does not
# package), and every other address, a web link or a page, a PDF, an XML file, to the first of
# Wine's own list that is there, as Wine does without the entry. winebrowser reads at most 255
# characters of "Browsers" (a longer value counts as none) and splits it at commas: hence the terse
# shell.
write_settings() {
    cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Arial Bold"="Liberation Sans"

[HKEY_CLASSES_ROOT\chm.file\shell\open\command]
@="C:\\windows\\system32\\winebrowser.exe \"%1\""

[HKEY_CURRENT_USER\Software\Wine\WineBrowser]
"Browsers"="/bin/sh -c \"case $1 in *.[Cc][Hh][Mm]) exec \\\"${MORVANDEL_HELP_OPENER:-xdg-open}\\\" \\\"$1\\\";; esac;for b in xdg-open firefox konqueror mozilla netscape galeon opera dillo;do command -v $b >/dev/null&&exec $b \\\"$1\\\";done\" open-address"
REG
}

# The first start makes the prefix; the mark file, which names the settings, is written last, so a
# start that was cut short begins again. The lock keeps two first starts from making it at once.
ready=$WINEPREFIX/.morvandel-ready
if [ "$(cat "$ready" 2>/dev/null || true)" != "$settings" ]; then
    mkdir -p "$data"
    # The lock is the folder itself: no file to make, or to find a link in.
    exec 9<"$data"
    flock 9
    if [ "$(cat "$ready" 2>/dev/null || true)" != "$settings" ]; then
        new_file "$log"
        if [ ! -f "$ready" ]; then
            say "first start: setting up Wine in $WINEPREFIX; the game appears in a minute or two"
            if command -v notify-send >/dev/null 2>&1; then
                notify-send --icon=morvandel-plus "Morvandel+" "Setting up Wine for the first start..." 2>/dev/null || true
            fi
            # A start that was cut short may have left Wine running in a half-made prefix. Cut short
            # here, the step's program is ended too: a wineserver that was not yet listening then
            # has no client and ends by itself.
            trap 'say "the first start was interrupted; the next start sets Wine up afresh"
                [ -z "${step_pid:-}" ] || kill "$step_pid" 2>/dev/null
                stop_prefix
                exit 130' INT TERM HUP
            stop_prefix
            rm -rf "$WINEPREFIX"
            step "wineboot (making the Wine prefix)" "$wine" wineboot -i
            fresh=yes
        else
            say "updating the settings of the Wine prefix $WINEPREFIX"
        fi
        settings_file=$data/settings.reg
        new_file "$settings_file"
        write_settings >"$settings_file"
        # reg takes a Windows path: the prefix's drive Z: is the root folder.
        step "reg import (the fonts and the help's file type)" "$wine" reg import "Z:$(printf '%s' "$settings_file" | tr / '\\')"
        rm -f "$settings_file"
        # The registry is on disk once the wineserver has ended (a game already running keeps it).
        [ -z "${fresh:-}" ] || step "wineserver -w (saving the prefix)" "$wineserver" -w
        new_file "$ready"
        printf '%s\n' "$settings" >"$ready"
        trap - INT TERM HUP
        [ -z "${fresh:-}" ] || say "Wine is ready; starting the game"
    fi
    flock -u 9
    exec 9>&-
fi

exec "$wine" "$game_dir/morvandel.exe"

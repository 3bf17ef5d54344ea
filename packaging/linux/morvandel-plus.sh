#!/bin/sh
# Starts Morvandel+, a Windows game, under Wine. The game runs in a Wine prefix of the player's own,
# made on the first start under $XDG_DATA_HOME/morvandel-plus (by default ~/.local/share).
# The line below is set when the launcher is installed: the folder of morvandel.exe.
game_dir="@GAME_DIR@"
set -e

data=${XDG_DATA_HOME:-$HOME/.local/share}/morvandel-plus
export WINEPREFIX="$data/wineprefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine installers, and no menu entries or file types registered by Wine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

say() { echo "morvandel-plus: $*" >&2; }

# The 64-bit loader; Debian keeps it off PATH.
wine=
for loader in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    if [ -n "$loader" ] && [ -x "$loader" ]; then
        wine=$loader
        break
    fi
done
if [ -z "$wine" ]; then
    say "Wine's 64-bit loader (package wine64) is not installed"
    exit 1
fi
if [ ! -f "$game_dir/morvandel.exe" ]; then
    say "the game is missing: $game_dir/morvandel.exe"
    exit 1
fi

# The first start makes the prefix; the mark file is written last, so a start that was cut short
# begins again. The lock keeps two first starts from making it at once.
if [ ! -f "$WINEPREFIX/.morvandel-ready" ]; then
    mkdir -p "$data"
    exec 9>"$data/.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.morvandel-ready" ]; then
        say "first start: setting up Wine in $WINEPREFIX; the game appears in a minute or two"
        if command -v notify-send >/dev/null 2>&1; then
            notify-send --icon=morvandel-plus "Morvandel+" "Setting up Wine for the first start..." 2>/dev/null || true
        fi
        rm -rf "$WINEPREFIX"
        "$wine" wineboot -i >/dev/null 2>&1 || { say "Wine could not set up $WINEPREFIX"; exit 1; }
        # The game's texts are set in Arial; Liberation Sans has the same metrics.
        for face in Arial "Arial Bold"; do
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
                /d "Liberation Sans" /f >/dev/null 2>&1
        done
        wineserver=$(dirname "$wine")/wineserver64
        [ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
        "$wineserver" -w
        touch "$WINEPREFIX/.morvandel-ready"
        say "Wine is ready; starting the game"
    fi
    flock -u 9
    exec 9>&-
fi

exec "$wine" "$game_dir/morvandel.exe"

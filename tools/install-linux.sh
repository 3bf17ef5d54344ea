#!/usr/bin/env bash
# Installs Morvandel+ for the current Linux user: the 64-bit Windows build and its help file, a
# launcher that starts it under Wine in a prefix of its own, a menu entry and the game's icon.
#   tools/install-linux.sh [--uninstall]     (PREFIX defaults to ~/.local)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${PREFIX:-$HOME/.local}
data=$prefix/share/morvandel-plus
launcher=$prefix/bin/morvandel-plus
desktop=$prefix/share/applications/morvandel-plus.desktop
icon=$prefix/share/icons/hicolor/256x256/apps/morvandel-plus.png

if [ "${1:-}" = "--uninstall" ]; then
    rm -rf "$data" "$launcher" "$desktop" "$icon"
    echo "Morvandel+ removed from $prefix"
    exit 0
fi

exe=$root/build/win64/ui/morvandel.exe
if [ ! -f "$exe" ]; then
    bash "$root/tools/setup.sh"
    (cd "$root" && cmake --preset win64 >/dev/null && cmake --build --preset win64 -j2)
fi

mkdir -p "$data" "$(dirname "$launcher")" "$(dirname "$desktop")" "$(dirname "$icon")"
install -m 644 "$exe" "$root/build/win64/ui/morvandel-help.chm" "$data/"
install -m 644 "$root/resources/icons/morvandel-256.png" "$icon"

cat >"$launcher" <<LAUNCHER
#!/usr/bin/env bash
# Starts Morvandel+ under Wine, in a Wine prefix of its own.
set -e
export WINEPREFIX="$data/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=\$(command -v wine64 || true)
[ -n "\$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
[ -n "\$wine" ] || wine=\$(command -v wine)
if [ ! -d "\$WINEPREFIX" ]; then
    "\$wine" wineboot -i >/dev/null 2>&1
    "\$wine" reg add 'HKCU\\Software\\Wine\\Fonts\\Replacements' /v Arial /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
fi
exec "\$wine" "$data/morvandel.exe" "\$@"
LAUNCHER
chmod 755 "$launcher"

cat >"$desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Morvandel+
Comment=Noughts and crosses: Classic and Plus (25)
Exec=$launcher
Icon=morvandel-plus
Terminal=false
Categories=Game;BoardGame;
DESKTOP

echo "Morvandel+ installed: $launcher, menu entry $desktop"

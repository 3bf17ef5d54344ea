#!/usr/bin/env bash
# Installs Morvandel+ for the current Linux user from a clone: the 64-bit Windows build and its help
# file, the launcher that starts it under Wine in a prefix of its own, the menu entry and the icons.
# Launcher, menu entry and icons are those of the Debian package (packaging/linux/).
#   tools/install-linux.sh [--uninstall]     (PREFIX defaults to ~/.local)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${PREFIX:-$HOME/.local}
data=$prefix/share/morvandel-plus
launcher=$prefix/bin/morvandel-plus
desktop=$prefix/share/applications/morvandel-plus.desktop
icons=$prefix/share/icons/hicolor
# The launcher keeps the player's Wine prefix here (the same place for the Debian package).
user_data=${XDG_DATA_HOME:-$HOME/.local/share}/morvandel-plus

if [ "${1:-}" = "--uninstall" ]; then
    rm -rf "$data" "$user_data" "$launcher" "$desktop" "$icons"/*/apps/morvandel-plus.png
    echo "Morvandel+ removed from $prefix"
    exit 0
fi

exe=$root/build/win64/ui/morvandel.exe
if [ ! -f "$exe" ]; then
    bash "$root/tools/setup.sh"
    (cd "$root" && cmake --preset win64 >/dev/null && cmake --build --preset win64 -j2)
fi

mkdir -p "$data" "$(dirname "$launcher")" "$(dirname "$desktop")"
install -m 644 "$exe" "$root/build/win64/ui/morvandel-help.chm" "$data/"
sed "s|@GAME_DIR@|$data|" "$root/packaging/linux/morvandel-plus.sh" >"$launcher"
chmod 755 "$launcher"
# ~/.local/bin may not be on PATH: the menu entry names the launcher by its full path.
sed "s|^Exec=.*|Exec=$launcher|" "$root/packaging/linux/morvandel-plus.desktop" >"$desktop"
for png in "$root"/resources/icons/morvandel-*.png; do
    size=${png##*-}
    size=${size%.png}
    install -D -m 644 "$png" "$icons/${size}x$size/apps/morvandel-plus.png"
done

echo "Morvandel+ installed: $launcher, menu entry $desktop"

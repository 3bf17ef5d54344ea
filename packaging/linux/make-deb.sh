#!/usr/bin/env bash
# Makes the Debian package of the 64-bit game from a staged tree with dpkg-deb: the exe and its help
# file, the help's pages as HTML with the program that opens them, the launcher, the menu entry, the
# icons, the AppStream metadata, the manual page, the copyright file and the changelog.
# The same inputs and release time give the same .deb, byte for byte.
#   make-deb.sh EXE HELP_FILE VERSION EPOCH OUTPUT_FOLDER
set -euo pipefail
# Every file is made with its mode given; a file made otherwise gets the usual modes, whatever the
# builder's umask (077 would leave files that only root can read once installed).
umask 022
[ $# -eq 5 ] || { echo "usage: make-deb.sh EXE HELP_FILE VERSION EPOCH OUTPUT_FOLDER" >&2; exit 2; }
exe=$1 help=$2 version=$3 epoch=$4 out=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

package=morvandel-plus
game_dir=/usr/lib/$package
# The project's web address and AppStream name: the AppStream page and the package's Homepage.
homepage=https://morvandel.example.org
appstream_id=org.example.morvandel_plus

# The changelog is the one record of the version and the maintainer.
logged=$(dpkg-parsechangelog -l "$here/changelog" -SVersion)
[ "$logged" = "$version" ] || { echo "make-deb: the changelog is at version $logged, the build at $version" >&2; exit 1; }
maintainer=$(dpkg-parsechangelog -l "$here/changelog" -SMaintainer)
release_day=$(date -u -d "@$(dpkg-parsechangelog -l "$here/changelog" -STimestamp)" +%F)

stage=$out/deb-stage
rm -rf "$stage"
mkdir -p "$stage/DEBIAN"
fill() {  # fill TEMPLATE DESTINATION MODE: copies a file with its @PLACEHOLDERS@ set
    install -D -m "$3" /dev/null "$stage/$2"
    sed -e "s|@GAME_DIR@|$game_dir|g" -e "s|@VERSION@|$version|g" -e "s|@MAINTAINER@|$maintainer|g" \
        -e "s|@HOMEPAGE@|$homepage|g" -e "s|@SCREENSHOT_URL@|$homepage/screenshot.png|g" \
        -e "s|@APPSTREAM_ID@|$appstream_id|g" -e "s|@DATE@|$release_day|g" "$1" >"$stage/$2"
}
packed() {  # packed SOURCE DESTINATION.gz: a copy compressed without name or time
    install -D -m 644 /dev/null "$stage/$2"
    gzip -9nc "$1" >"$stage/$2"
}

install -D -m 644 "$exe" "$stage$game_dir/morvandel.exe"
install -D -m 644 "$help" "$stage$game_dir/morvandel-help.chm"
# On Linux the help button opens the help's pages in the player's browser (docs/help.md).
install -D -m 755 "$here/open-help.sh" "$stage$game_dir/open-help"
install -D -m 644 -t "$stage$game_dir/help" "$root"/help/*.htm "$root/help/style.css"
fill "$here/morvandel-plus.sh" "usr/games/$package" 755
fill "$here/morvandel-plus.desktop" "usr/share/applications/$package.desktop" 644
fill "$here/morvandel-plus.metainfo.xml" "usr/share/metainfo/$appstream_id.metainfo.xml" 644
for png in "$root"/resources/icons/morvandel-*.png; do
    size=${png##*-}
    size=${size%.png}
    install -D -m 644 "$png" "$stage/usr/share/icons/hicolor/${size}x$size/apps/$package.png"
done
fill "$here/morvandel-plus.6" "usr/share/man/man6/$package.6" 644
packed "$stage/usr/share/man/man6/$package.6" "usr/share/man/man6/$package.6.gz"
rm "$stage/usr/share/man/man6/$package.6"
install -D -m 644 "$here/copyright" "$stage/usr/share/doc/$package/copyright"
packed "$here/changelog" "usr/share/doc/$package/changelog.gz"

# Installed-Size in KiB, counted from the files themselves (not from the blocks of this file system).
size=$(find "$stage" -path "$stage/DEBIAN" -prune -o -type f -printf '%s\n' |
    awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
fill "$here/control" DEBIAN/control 644
sed -i "s|@INSTALLED_SIZE@|$size|" "$stage/DEBIAN/control"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"

# Fixed times and modes; dpkg-deb sorts the entries, sets root as owner and clamps times to the epoch.
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +
deb=$out/${package}_${version}_amd64.deb
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$stage"
echo "make-deb: $deb"

#!/usr/bin/env bash
# The Debian package, as a Linux player meets it:
#   - apt-get installs it with its dependencies: launcher, game, menu entry, icons, manual page;
#   - a first start interrupted with Ctrl-C (SIGINT to the launcher's process group) while Wine is
#     being set up says so and leaves no finished prefix;
#   - the menu entry's command then starts the game for a new player (a home of its own): the launcher
#     says that it sets Wine up, makes the player's Wine prefix under ~/.local/share and shows the
#     window; a right click starts a game, a click places an X; the help button shows the help's
#     first page in a browser (read from the screen); Exit Game ends it with code 0;
#   - the player's home holds nothing but that Wine prefix (no menu entries or file types from Wine);
#   - purging the package removes every file it installed and leaves the player's home alone.
# Installs on this machine: needs root (or sudo without a password) and the package not installed.
# Usage: deb_package.sh path/to/morvandel.exe   (the .deb is looked for in that build's packages folder)
# One run at a time on this machine: the script runs again under a claim that a second run cannot take
# (a lock that flock holds for it, handed to neither the game nor Wine, whose server outlives it).
claim=${DEB_PACKAGE_CLAIM_FILE:-/tmp/morvandel-plus-package-test.lock}  # another file only for stand-in tests
if [ "${DEB_PACKAGE_CLAIM:-}" != "$claim" ]; then
    DEB_PACKAGE_CLAIM=$claim flock -n -o -E 75 "$claim" bash "$0" "$@"
    code=$?
    [ "$code" -ne 75 ] || echo "FAIL: deb_package: another run is testing the package on this machine (it holds $claim)" >&2
    exit "$code"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/linux_help_lib.sh"
e2e_need_display "$0" "$@"
e2e_begin deb_package "$@"

package=morvandel-plus
deb=$(ls "$(dirname "$E2E_EXE")"/../packages/${package}_*_amd64.deb 2>/dev/null | head -n 1)
player_home=$E2E_DIR/home
player_prefix=$player_home/.local/share/$package/wineprefix
# Debian's PATH for a player's session (/usr/games included).
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
# A first start makes a Wine prefix, which takes longer than starting the game.
first_start_timeout=${E2E_FIRST_START_TIMEOUT:-1200}
sudo=
[ "$(id -u)" -eq 0 ] || sudo="sudo -n"

opener=/usr/lib/$package/open-help

installed() { dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; }
apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >>"$E2E_DIR/apt.log" 2>&1; }

# A run that stops half way still takes the package off the machine.
cleanup() {
    [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null
    linux_help_close "$opener"
    [ -d "$player_prefix" ] && WINEPREFIX=$player_prefix "$(morvandel_wineserver)" -k 2>/dev/null
    if [ -f "$E2E_DIR/installed-here" ] && installed; then apt purge "$package"; fi
}
trap cleanup EXIT

install_package() {
    [ -n "$deb" ] || e2e_fail "no .deb in the build's packages folder (cmake --build --preset win64 --target deb)"
    ! installed || e2e_fail "$package is already installed on this machine; remove it first (apt-get purge $package)"
    [ -z "$sudo" ] || sudo -n true 2>/dev/null || e2e_fail "installing a package needs root or sudo without a password"
    touch "$E2E_DIR/installed-here"
    apt install --no-remove "$deb" || e2e_fail "apt-get install failed (see $E2E_DIR/apt.log)"
    installed || e2e_fail "$package is not installed after apt-get install"
    dpkg -L "$package" >"$E2E_DIR/package-files"
    local file size
    for file in /usr/games/$package /usr/share/applications/$package.desktop /usr/share/man/man6/$package.6.gz; do
        [ -f "$file" ] || e2e_fail "$file is missing"
    done
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "/usr/share/icons/hicolor/${size}x$size/apps/$package.png" ] || e2e_fail "no ${size}x$size icon"
    done
    cmp -s "$E2E_EXE" "/usr/lib/$package/morvandel.exe" || e2e_fail "the installed game is not the build's"
    [ -f "/usr/lib/$package/morvandel-help.chm" ] || e2e_fail "no help file beside the installed game"
    e2e_log "ok: $(wc -l <"$E2E_DIR/package-files") paths installed from ${deb##*/}"
}

# Runs in the script's own shell, which must own the game's process for the exit check.
start_from_the_menu() {
    local command
    command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$package.desktop")
    mkdir -p "$player_home"
    linux_help_choose_browser "$player_home"
    xdotool mousemove --sync 0 0
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u WINEPREFIX HOME="$player_home" PATH="$player_path" \
        sh -c "exec $command" >"$E2E_DIR/launcher.log" 2>&1 &
    E2E_PID=$!
}

# The launcher has made the prefix's folder and Wine's server runs for it, or the launcher has ended.
server_started_or_ended() {
    e2e_ended || { [ -d "$player_prefix/drive_c" ] && morvandel_wineserver_pid "$player_prefix" >/dev/null; }
}

# Ctrl-C once Wine's server runs for the half-made prefix; the launcher must stop that server before
# it ends, and the next start (the case after this one) must work.
interrupted_first_start() {
    local start server
    # Job control: the launcher leads a process group of its own and takes SIGINT, as a command
    # started from a terminal does (a shell without it starts background commands deaf to SIGINT).
    set -m
    start_from_the_menu
    start=$(e2e_now)
    morvandel_wait_until 60 server_started_or_ended
    e2e_running || e2e_fail "the launcher ended before Wine made the prefix (see $E2E_DIR/launcher.log)"
    server=$(morvandel_wineserver_pid "$player_prefix") ||
        e2e_fail "no Wine server for a new prefix in $(morvandel_scaled 60)s (see $E2E_DIR/launcher.log)"
    kill -INT -- "-$E2E_PID"
    e2e_log "Ctrl-C $(e2e_since "$start")s after the start, while Wine sets up $player_prefix"
    start=$(e2e_now)
    morvandel_wait_until 60 e2e_ended || e2e_fail "the launcher still runs $(morvandel_scaled 60)s after Ctrl-C"
    cp "$E2E_DIR/launcher.log" "$E2E_DIR/launcher-interrupted.log"
    grep -q "first start was interrupted" "$E2E_DIR/launcher.log" ||
        e2e_fail "the launcher did not say that the first start was interrupted: $(cat "$E2E_DIR/launcher.log")"
    [ ! -f "$player_prefix/.morvandel-ready" ] || e2e_fail "a mark file in the interrupted prefix"
    # A server caught before it listened has no client left and ends after Wine's 3 s linger.
    morvandel_wait_until 10 e2e_process_gone "$server" ||
        e2e_fail "Wine's server for the interrupted prefix still runs (pid $server) $(morvandel_scaled 10)s after the launcher ended"
    e2e_log "ok: the launcher ended $(e2e_since "$start")s after Ctrl-C and said so; its Wine server (pid $server) has gone; no mark file"
}

first_start() {
    MORVANDEL_WAIT_INTERVAL=0.2 morvandel_wait_until "$first_start_timeout" e2e_shown_or_ended
    if ! e2e_origin; then
        e2e_running || e2e_fail "the launcher ended before the window appeared (see $E2E_DIR/launcher.log)"
        e2e_fail "no window after $(morvandel_scaled "$first_start_timeout")s (see $E2E_DIR/launcher.log)"
    fi
    grep -q "first start: setting up Wine in $player_prefix" "$E2E_DIR/launcher.log" ||
        e2e_fail "the launcher did not say that it sets Wine up"
    [ -f "$player_prefix/.morvandel-ready" ] || e2e_fail "no finished Wine prefix at $player_prefix"
    e2e_wait first-start "$E2E_START_TIMEOUT" e2e_is_painted || e2e_fail "the window was not painted"
    e2e_log "ok: the first start made $player_prefix and showed the game"
}

play_a_move() {
    e2e_click_cell 18 3  # elsewhere than the X: a click without a move reaches Wine some 15 s late
    e2e_wait started 10 e2e_no_status || e2e_fail "the right click did not start a game"
    e2e_click_cell 13
    e2e_wait x-placed 10 e2e_cell_is 13 X || e2e_fail "no X in cell 13 after the click"
    e2e_log "ok: X in cell 13"
}

help_shows_its_page() {
    linux_help_read 1
}

# The sound system keeps a note of its own in ~/.config/pulse, as for any program that plays sound,
# and the browser that showed the help its settings (dillo: ~/.dillo, ~/.fltk); the player's own choice
# of that browser stays.
home_holds_only_the_prefix() {
    local others
    others=$(find "$player_home" -mindepth 1 \( -path "$player_home/.local/share/$package" -o \
        -path "$player_home/.config/pulse" -o -path "$player_home/.dillo" -o -path "$player_home/.fltk" -o -path "$player_home/$LINUX_HELP_CHOICE" \) -prune -o -print |
        grep -vx -e "$player_home/.local" -e "$player_home/.local/share" -e "$player_home/.config")
    [ -z "$others" ] || e2e_fail "outside the game's folder in the player's home: $others"
    e2e_log "ok: the player's home holds only $player_home/.local/share/$package (and ~/.config/pulse)"
}

purge_package() {
    WINEPREFIX=$player_prefix "$(morvandel_wineserver)" -k 2>/dev/null
    apt purge "$package" || e2e_fail "apt-get purge failed (see $E2E_DIR/apt.log)"
    ! dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^[a-z][^n]' ||
        e2e_fail "dpkg still knows $package after the purge"
    local path left=
    while read -r path; do
        # Shared folders (/usr, the icon theme) stay; the package's own files and folders go.
        if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */$package ]]; }; then left+=" $path"; fi
    done <"$E2E_DIR/package-files"
    [ -z "$left" ] || e2e_fail "left behind by the purge:$left"
    [ -f "$player_prefix/.morvandel-ready" ] || e2e_fail "the purge reached into the player's home"
    e2e_log "ok: all $(wc -l <"$E2E_DIR/package-files") paths gone or shared; the player's Wine prefix is the player's to remove"
}

e2e_case "apt-get installs the package" install_package
# Only a package this run installed is played and purged: another run's install is not ours to remove.
if [ -f "$E2E_DIR/installed-here" ] && installed; then
    e2e_case "a first start interrupted with Ctrl-C says so and leaves no finished prefix" interrupted_first_start
    start_from_the_menu
    e2e_case "the menu entry starts the game; the first start makes the Wine prefix" first_start
    e2e_case "a right click starts a game, a click places an X" play_a_move
    e2e_case "the help button shows the help's first page" help_shows_its_page
    linux_help_close "$opener"
    e2e_exit_case
    e2e_case "nothing of Wine outside the game's folder in the player's home" home_holds_only_the_prefix
    e2e_case "apt-get purge removes every file of the package" purge_package
fi
[ -d "$player_prefix" ] && WINEPREFIX=$player_prefix "$(morvandel_wineserver)" -k 2>/dev/null
rm -rf "$player_home"
e2e_finish

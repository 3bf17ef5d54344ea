#!/usr/bin/env bash
# The Linux install script, used as a player would: it puts the game, a launcher, a menu entry and the
# icon under a prefix; the launcher starts the game under Wine; the uninstall removes everything.
# Usage: linux_install.sh path/to/morvandel.exe   (an exe of the build in build/win64)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin linux_install "$@"

export PREFIX=$E2E_DIR/home-local
# The launcher keeps its Wine prefix under $XDG_DATA_HOME/morvandel-plus.
export XDG_DATA_HOME=$PREFIX/share
launcher=$PREFIX/bin/morvandel-plus

install_for_the_user() {
    bash "$MORVANDEL_ROOT/tools/install-linux.sh" >>"$E2E_DIR/install.log" 2>&1 || e2e_fail "the install script failed"
    [ -x "$launcher" ] || e2e_fail "no launcher at $launcher"
    grep -qx "Exec=$launcher" "$PREFIX/share/applications/morvandel-plus.desktop" ||
        e2e_fail "the menu entry does not start the launcher"
    local size
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "$PREFIX/share/icons/hicolor/${size}x$size/apps/morvandel-plus.png" ] || e2e_fail "no ${size}x$size icon"
    done
    e2e_log "ok: launcher, menu entry and icon under $PREFIX"
}

# Runs in the script's own shell, which must own the game's process for the exit check.
start_from_the_launcher() {
    # The launcher makes its own Wine prefix on first use; seed it from the project's to save time.
    morvandel_prefix_init && cp -a "$MORVANDEL_WINEPREFIX" "$PREFIX/share/morvandel-plus/wineprefix"
    xdotool mousemove 0 0
    "$launcher" >>"$E2E_DIR/wine.log" 2>&1 &
    E2E_PID=$!
}

window_is_painted() {
    morvandel_wait_until "$E2E_START_TIMEOUT" e2e_shown_or_ended
    e2e_origin || e2e_running || e2e_fail "the launched game ended (see $E2E_DIR/wine.log)"
    e2e_wait launcher-start "$E2E_START_TIMEOUT" e2e_is_painted || e2e_fail "the launched game was not painted"
    e2e_log "ok: the launcher started the game (pid $E2E_PID)"
}

uninstall() {
    bash "$MORVANDEL_ROOT/tools/install-linux.sh" --uninstall >>"$E2E_DIR/install.log" 2>&1 || e2e_fail "the uninstall failed"
    local left
    left=$(find "$PREFIX" -name 'morvandel*')
    [ -z "$left" ] || e2e_fail "files are left behind: $left"
    e2e_log "ok: everything removed"
}

e2e_case "the install script installs for the user" install_for_the_user
start_from_the_launcher
e2e_case "the launcher starts the game" window_is_painted
e2e_exit_case
morvandel_prefix_stop "$PREFIX/share/morvandel-plus/wineprefix"
e2e_case "the uninstall removes it" uninstall
e2e_finish

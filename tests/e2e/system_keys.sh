#!/usr/bin/env bash
# The keys that Windows handles for every window, through the default window procedure, pressed on the
# game's window with the real keyboard:
#   - Alt+Space opens the window menu (the game's window has one, as any window with a close box),
#     Escape closes it, and the game takes its keys again;
#   - Alt+Tab leaves the game as it was, with the keyboard (there is no other window to go to);
#   - Alt+F4 ends the program as closing it does: the window goes and the exit code is 0.
# Usage: system_keys.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when it is unset)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin system_keys "$@"

# The game's shown windows other than its main one: a menu is a window of its own.
other_windows() {
    xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vx "$E2E_WID" | wc -l
}
other_windows_are() { [ "$(other_windows)" = "$1" ]; }
wait_other_windows() { morvandel_wait_until "$2" other_windows_are "$1"; } # COUNT SECONDS

window_menu() {
    e2e_settle # the keyboard is the game window's
    e2e_expect "windows of the game besides its own before Alt+Space" "$(other_windows)" 0
    e2e_key alt+space
    wait_other_windows 1 5 || e2e_fail "no window menu after Alt+Space ($(other_windows) other windows)"
    e2e_shot window-menu root
    e2e_log "ok: Alt+Space opened the window menu"
    e2e_key Escape
    wait_other_windows 0 5 || e2e_fail "the window menu is still open after Escape"
    e2e_settle
    e2e_log "ok: Escape closed it, and the game takes its keys again"
}

alt_tab() {
    e2e_settle
    e2e_key alt+Tab
    e2e_settle # the Right key after it still moves the game's window
    e2e_expect "windows of the game besides its own after Alt+Tab" "$(other_windows)" 0
}

alt_f4() {
    local start rc name="Alt+F4 ends the program as closing it does, with code 0"
    echo "-- $name"
    start=$(e2e_now)
    (e2e_settle) && e2e_key alt+F4
    e2e_await_exit 5
    rc=$E2E_EXIT
    if [ "$rc" = 0 ] && ! e2e_origin; then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "PASS: $E2E_NAME: $name ($(e2e_since "$start")s)"
    else
        echo "  FAIL: the game ended with '$rc' (timeout: it still ran)" >&2
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAIL: $E2E_NAME: $name ($(e2e_since "$start")s)"
    fi
}

e2e_start
e2e_case "Alt+Space opens the window menu, Escape closes it" window_menu
e2e_case "Alt+Tab leaves the game with the keyboard" alt_tab
alt_f4
e2e_finish

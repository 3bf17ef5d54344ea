# shellcheck shell=bash
# The help button of a game started by the Linux launcher (the Debian package's or install-linux.sh's),
# checked as a player sees it: the help's first page in a browser window, its text read from the
# screen with OCR. Source after lib.sh; needs tesseract (tools/setup.sh) and a browser (dillo there).

# Words of the first page's first paragraph (help/welcome.htm), as a player reads them.
LINUX_HELP_TEXT='noughts and crosses with a twist'
# The browser names its window after the page's title.
LINUX_HELP_TITLE='Welcome to Morvandel'

# linux_help_groups OPENER: the process groups of the running open-help programs at the path OPENER,
# one a line. winebrowser starts open-help in a session of its own, which the browser (and dillo's
# helper daemon) share.
linux_help_groups() {
    local pid
    for pid in $(pgrep -x open-help); do
        tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$1" && ps -o pgid= -p "$pid"
    done | tr -d ' ' | sort -u
}

# A press of the help button; the pointer first leaves the button (Wine passes on a click that comes
# without a move only some 15 seconds later).
linux_help_press() {
    local x y w h
    read -r x y w h <<<"$E2E_BUTTON_HELP"
    e2e_origin || e2e_fail "the game window is gone"
    xdotool mousemove --sync $((E2E_X + x + w / 2)) $((E2E_Y + y + h + 20))
    e2e_click_button HELP
}

# linux_help_read OPENER [WINDOWS]: presses the help button and waits until WINDOWS (1) browser
# windows show the help's first page; the newest one is read with OCR and must hold its text.
linux_help_read() {
    local opener=$1 windows=${2:-1} start wid found text shot
    command -v tesseract >/dev/null || e2e_fail "tesseract is needed to read the screen: run tools/setup.sh"
    linux_help_press
    start=$(e2e_now)
    while :; do
        found=$(xdotool search --onlyvisible --name "$LINUX_HELP_TITLE" 2>/dev/null)
        [ "$(grep -c . <<<"$found")" -ge "$windows" ] && break
        if e2e_elapsed "$start" "$(e2e_scaled 20)"; then
            e2e_shot help-missing root
            e2e_fail "no window showing the help ($LINUX_HELP_TITLE...) 20s after the help button: $E2E_SHOT"
        fi
        sleep 0.2
    done
    wid=$(tail -n 1 <<<"$found")
    e2e_log "ok: $(xdotool getwindowname "$wid") after $(e2e_since "$start")s"
    # The page is drawn once the window is there; OCR reads the window until its text shows (5 s at
    # most). Sparse-text mode finds the paragraph among the browser's buttons; one thread is much
    # faster than several on a busy machine.
    shot=$E2E_DIR/$(e2e_step)-help-page.png
    start=$(e2e_now)
    until import -window "$wid" "$shot" 2>/dev/null &&
        text=$(OMP_THREAD_LIMIT=1 tesseract "$shot" - --psm 11 2>/dev/null | tr -s ' \n' '  ') &&
        grep -qiF "$LINUX_HELP_TEXT" <<<"$text"; do
        e2e_elapsed "$start" "$(e2e_scaled 5)" && e2e_fail "the help window does not show '$LINUX_HELP_TEXT': $shot (read: ${text:0:300})"
        sleep 0.3
    done
    e2e_log "ok: read on the screen: '$LINUX_HELP_TEXT' ($shot)"
}

# linux_help_close OPENER: ends the browsers that OPENER started (by their process groups).
linux_help_close() {
    local group
    for group in $(linux_help_groups "$1"); do
        kill -- "-$group" 2>/dev/null
    done
}

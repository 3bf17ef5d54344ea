# shellcheck shell=bash
# The help button of a game started by the Linux launcher (the Debian package's or install-linux.sh's),
# checked as a player sees it: the help's first page in a browser window, its text read from the
# screen with OCR. Source after lib.sh; needs tesseract (tools/setup.sh) and a browser (dillo there).

# Words of the first page's first paragraph (help/welcome.htm), as a player reads them.
LINUX_HELP_TEXT='noughts and crosses with a twist'
# The browser names its window after the page's title.
LINUX_HELP_TITLE='Welcome to Morvandel'

# linux_help_choose_browser HOME: the player of HOME has chosen dillo for web pages, so xdg-open
# opens the help in dillo whichever other browsers the machine has (without a desktop session it
# takes the first handler of text/html that a mimeapps.list names; BROWSER only after that). The
# launcher must run with XDG_CONFIG_HOME unset for HOME/.config to be read.
LINUX_HELP_CHOICE=.config/mimeapps.list
linux_help_choose_browser() {
    mkdir -p "$1/.config"
    printf '[Default Applications]\ntext/html=dillo.desktop\n' >"$1/$LINUX_HELP_CHOICE"
}

# linux_help_groups OPENER: the process groups of the running open-help programs at the path OPENER,
# one a line. winebrowser starts open-help in a session of its own, which the browser (and dillo's
# helper daemon) share.
linux_help_groups() {
    local pid
    for pid in $(pgrep -x open-help); do
        tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$1" && ps -o pgid= -p "$pid"
    done | tr -d ' ' | sort -u
}

# linux_help_read [WINDOWS]: presses the help button and waits until WINDOWS (1) browser
# windows show the help's first page; the newest one is read with OCR and must hold its text.
# Waits go through morvandel_wait_until (stretched by the wait scale).
linux_help_read() {
    local start wid
    LINUX_HELP_WINDOWS=${1:-1}
    command -v tesseract >/dev/null || e2e_fail "tesseract is needed to read the screen: run tools/setup.sh"
    e2e_press_help
    start=$(e2e_now)
    if ! MORVANDEL_WAIT_INTERVAL=0.2 morvandel_wait_until 20 linux_help_windows_shown; then
        e2e_shot help-missing root
        e2e_fail "no window showing the help ($LINUX_HELP_TITLE...) $(morvandel_scaled 20)s after the help button: $E2E_SHOT"
    fi
    wid=$(xdotool search --onlyvisible --name "$LINUX_HELP_TITLE" 2>/dev/null | tail -n 1)
    e2e_log "ok: $(xdotool getwindowname "$wid") after $(e2e_since "$start")s"
    # The page is drawn once the window is there; OCR reads the window until its text shows (5 s at
    # most). Sparse-text mode finds the paragraph among the browser's buttons; one thread is much
    # faster than several on a busy machine.
    LINUX_HELP_SHOT=$E2E_DIR/$(e2e_step)-help-page.png
    if ! MORVANDEL_WAIT_INTERVAL=0.3 morvandel_wait_until 5 linux_help_page_read "$wid"; then
        e2e_fail "the help window does not show '$LINUX_HELP_TEXT': $LINUX_HELP_SHOT (read: $(head -c 300 "$LINUX_HELP_SHOT.txt"))"
    fi
    # What the player sees: the whole screen, the game beside the browser.
    import -window root "${LINUX_HELP_SHOT%.png}-screen.png" 2>/dev/null
    e2e_log "ok: read on the screen: '$LINUX_HELP_TEXT' ($LINUX_HELP_SHOT, the screen beside it)"
}
# At least $LINUX_HELP_WINDOWS windows show the help.
linux_help_windows_shown() {
    [ "$(xdotool search --onlyvisible --name "$LINUX_HELP_TITLE" 2>/dev/null | grep -c .)" -ge "$LINUX_HELP_WINDOWS" ]
}
# linux_help_page_read WINDOW: a screenshot of the window, read with OCR (its text beside it), holds
# the first page's words.
linux_help_page_read() {
    import -window "$1" "$LINUX_HELP_SHOT" 2>/dev/null || return 1
    OMP_THREAD_LIMIT=1 tesseract "$LINUX_HELP_SHOT" - --psm 11 2>/dev/null | tr -s ' \n' '  ' >"$LINUX_HELP_SHOT.txt"
    grep -qiF "$LINUX_HELP_TEXT" "$LINUX_HELP_SHOT.txt"
}

# linux_help_close OPENER: ends the browsers that OPENER started (by their process groups).
linux_help_close() {
    local group
    for group in $(linux_help_groups "$1"); do
        kill -- "-$group" 2>/dev/null
    done
}

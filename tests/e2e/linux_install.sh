#!/usr/bin/env bash
# The Linux install script, used as a player would, into a folder whose name has a space, "&", "$(...)"
# and quotes: it puts the game, its help, a launcher, a menu entry and the icons under a prefix; the
# menu entry's command (read by the desktop-entry rules) starts the game under Wine and runs nothing
# that the folder's name spells; the help button shows the help's first page in a browser (read from
# the screen), and a second press another window of it; the uninstall removes exactly what the install
# wrote and leaves the player's Wine prefix and files.
# Usage: linux_install.sh path/to/morvandel.exe   (an exe of the build in build/win64)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/linux_help_lib.sh"
e2e_need_display "$0" "$@"
e2e_begin linux_install "$@"

folder=$E2E_DIR/"a&b \$(touch x) 'c'"
export PREFIX=$folder/local
# The launcher keeps its Wine prefix under $XDG_DATA_HOME/morvandel-plus, the game is in a folder apart.
export XDG_DATA_HOME=$PREFIX/share
data=$PREFIX/lib/morvandel-plus
launcher=$PREFIX/bin/morvandel-plus
desktop=$PREFIX/share/applications/morvandel-plus.desktop
wine_prefix=$XDG_DATA_HOME/morvandel-plus/wineprefix
# The player's home and the folder commands run in: a stray file would show there.
player_home=$E2E_DIR/home
here=$E2E_DIR/cwd
mkdir -p "$player_home" "$here"
linux_help_choose_browser "$player_home"
e2e_on_exit 'linux_help_close "$data/open-help"; morvandel_prefix_stop "$wine_prefix"'

# The menu entry's command, split into its arguments by the desktop-entry rules (the string escapes,
# then the quoting of arguments), one a line.
exec_arguments() {
    "$E2E_PY" - "$1" <<'PY'
import sys
value = next(l for l in open(sys.argv[1], encoding="utf-8") if l.startswith("Exec="))[5:].rstrip("\n")
value = value.replace("\\\\", "\0").replace("\\s", " ").replace("\\n", "\n").replace("\\t", "\t") \
    .replace("\\r", "\r").replace("\0", "\\")
args, word, i, quoted = [], None, 0, False
while i < len(value):
    c = value[i]
    if quoted:
        if c == "\\" and value[i + 1] in '"`$\\':
            word += value[i + 1]; i += 1
        elif c == '"':
            quoted = False
        else:
            word += c
    elif c == '"':
        quoted, word = True, word or ""
    elif c == " ":
        if word is not None: args.append(word)
        word = None
    else:
        word = (word or "") + c
    i += 1
if word is not None: args.append(word)
for a in args: print(a.replace("%%", "%"))
PY
}

install_for_the_user() {
    (cd "$here" && bash "$MORVANDEL_ROOT/tools/install-linux.sh") >>"$E2E_DIR/install.log" 2>&1 ||
        e2e_fail "the install script failed (see $E2E_DIR/install.log)"
    find "$PREFIX" -type f | sort >"$E2E_DIR/installed"
    [ -x "$launcher" ] || e2e_fail "no launcher at $launcher"
    desktop-file-validate "$desktop" >"$E2E_DIR/validate.log" 2>&1 ||
        e2e_fail "desktop-file-validate rejects the menu entry: $(cat "$E2E_DIR/validate.log")"
    e2e_expect "the menu entry's command" "$(exec_arguments "$desktop")" "$launcher"
    local size
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "$PREFIX/share/icons/hicolor/${size}x$size/apps/morvandel-plus.png" ] || e2e_fail "no ${size}x$size icon"
    done
    [ -f "$data/help/welcome.htm" ] && [ -x "$data/open-help" ] || e2e_fail "no help pages or no open-help in $data"
    e2e_log "ok: $(wc -l <"$E2E_DIR/installed") files under $PREFIX"
}

# Runs in the script's own shell, which must own the game's process for the exit check.
start_from_the_menu() {
    # The launcher makes its own Wine prefix on first use; seed it from the project's to save time
    # (its mark names no settings, so the launcher adds them, as for a prefix of an older launcher).
    morvandel_prefix_init && mkdir -p "$(dirname "$wine_prefix")" && cp -a "$MORVANDEL_WINEPREFIX" "$wine_prefix"
    local command
    mapfile -t command < <(exec_arguments "$desktop")
    xdotool mousemove 0 0
    (cd "$here" && HOME=$player_home exec env -u XDG_CONFIG_HOME "${command[@]}") >>"$E2E_DIR/wine.log" 2>&1 &
    E2E_PID=$!
}

window_is_painted() {
    morvandel_wait_until "$E2E_START_TIMEOUT" e2e_shown_or_ended
    if ! e2e_origin; then
        e2e_running || e2e_fail "the launched game ended (see $E2E_DIR/wine.log)"
        e2e_fail "no game window after $(morvandel_scaled "$E2E_START_TIMEOUT")s"
    fi
    e2e_wait launcher-start "$E2E_START_TIMEOUT" e2e_is_painted || e2e_fail "the launched game was not painted"
    grep -q "updating the settings" "$E2E_DIR/wine.log" || e2e_fail "the launcher did not add its settings to the seeded prefix"
    e2e_log "ok: the launcher started the game (pid $E2E_PID)"
}

help_shows_its_page() {
    linux_help_read 1
}

# The browser opens the page again, in a second window: nothing on Linux tells the game that the
# help is open.
second_press_opens_it_again() {
    linux_help_read 2
}

nothing_ran_from_the_folder_name() {
    local stray
    # Inside those folders only: a clone that is itself named x holds no stray file.
    stray=$(find "$here" "$player_home" "$E2E_DIR" "$folder" "$MORVANDEL_ROOT" -mindepth 1 -maxdepth 1 -name x)
    [ -z "$stray" ] || e2e_fail "a file made by the folder's \$(touch x): $stray"
    e2e_log "ok: no file x in the working folder, the home, the results, the install folder or the clone"
}

# The player's own files beside the game's, and the Wine prefix, outlive the uninstall.
uninstall_leaves_the_players_files() {
    local mine=("$data/my-notes.txt" "$PREFIX/bin/my-tool" "$PREFIX/share/icons/hicolor/48x48/apps/other.png")
    local file left=
    for file in "${mine[@]}"; do echo mine >"$file"; done
    bash "$MORVANDEL_ROOT/tools/install-linux.sh" --uninstall >"$E2E_DIR/uninstall.log" 2>&1 ||
        e2e_fail "the uninstall failed (see $E2E_DIR/uninstall.log)"
    while read -r file; do [ ! -e "$file" ] || left+=" $file"; done <"$E2E_DIR/installed"
    [ -z "$left" ] || e2e_fail "the uninstall left files the install wrote:$left"
    for file in "${mine[@]}"; do [ -f "$file" ] || e2e_fail "the uninstall removed the player's $file"; done
    [ -f "$wine_prefix/.morvandel-ready" ] || e2e_fail "the uninstall removed the player's Wine prefix"
    grep -qF "$wine_prefix" "$E2E_DIR/uninstall.log" || e2e_fail "the uninstall does not say where the Wine prefix is"
    e2e_log "ok: $(wc -l <"$E2E_DIR/installed") files removed; the Wine prefix and ${#mine[@]} files of the player's stay"
}

e2e_case "the install script installs for the user, into a folder named $(basename "$folder")" install_for_the_user
start_from_the_menu
e2e_case "the menu entry's command starts the game" window_is_painted
e2e_case "the help button shows the help's first page" help_shows_its_page
e2e_case "a second press opens the page again" second_press_opens_it_again
linux_help_close "$data/open-help"
e2e_exit_case
morvandel_prefix_stop "$wine_prefix"
e2e_case "nothing ran from the folder's name" nothing_ran_from_the_folder_name
e2e_case "the uninstall removes what the install wrote, and only that" uninstall_leaves_the_players_files
e2e_finish

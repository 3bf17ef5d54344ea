#!/usr/bin/env bash
# The Linux launcher (packaging/linux/morvandel-plus.sh) and install-linux.sh where Wine cannot show
# the case, with stand-ins for Wine's loader and wineserver that log what they are asked:
#   - a relative XDG_DATA_HOME is ignored (the prefix goes under ~/.local/share, nothing under the
#     working folder);
#   - a half-made prefix (no mark file) has its wineserver stopped and waited for before it is removed;
#   - each failing set-up step (wineboot, reg import, wineserver -w) ends the launcher with a message
#     that names the step and the log, which holds Wine's words; no mark, no game;
#   - without Debian's 64-bit loader path the launcher takes the wine on PATH, and says so when
#     there is no Wine at all;
#   - install-linux.sh without a build and without a terminal runs no setup and says what to do;
#   - open-help opens the first help page with xdg-open, else sensible-browser; with no browser it
#     says where the pages are, on stderr and on the desktop (xmessage), and ends with 1.
# Usage: linux_launcher.sh path/to/morvandel.exe   (the exe is not run)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin linux_launcher "$@"

standins=$E2E_DIR/standins
game=$E2E_DIR/game
calls=$E2E_DIR/calls.log
mkdir -p "$standins/wine-dir" "$standins/tools" "$game"
: >"$game/morvandel.exe"
e2e_on_exit 'rm -rf "$E2E_DIR/homes"'

# The loader: logs its arguments and the prefix; wineboot makes a prefix; STANDIN_FAIL=wineboot or
# reg makes that step fail with a message of its own.
cat >"$standins/wine-dir/wine" <<'SH'
#!/bin/sh
echo "wine $1 ${2:-} prefix=$WINEPREFIX" >>"$STANDIN_CALLS"
case $1 in
    wineboot | reg)
        [ "${STANDIN_FAIL:-}" = "$1" ] && { echo "stand-in: $1 failed" >&2; exit 1; }
        [ "$1" = wineboot ] && mkdir -p "$WINEPREFIX/drive_c"
        exit 0 ;;
esac
echo "game $1" >>"$STANDIN_CALLS"
SH
# The wineserver: logs its option and what the prefix holds at that moment.
cat >"$standins/wine-dir/wineserver" <<'SH'
#!/bin/sh
echo "wineserver $1 holds=$(ls -A "$WINEPREFIX" 2>/dev/null | tr '\n' ' ')" >>"$STANDIN_CALLS"
[ "$1" = -w ] && [ "${STANDIN_FAIL:-}" = wineserver ] && { echo "stand-in: wineserver -w failed" >&2; exit 1; }
exit 0
SH
chmod 755 "$standins/wine-dir/wine" "$standins/wine-dir/wineserver"
# The few programs the launcher runs, for a PATH without any Wine.
for tool in sh dirname cat mkdir flock rm tr ls; do ln -sf "$(command -v "$tool")" "$standins/tools/$tool"; done

# launcher LOADER_PATH: the launcher for the stand-in game, with Debian's loader path set to LOADER_PATH.
launcher() {
    sed -e "s|@GAME_DIR@|$game|" -e "s|/usr/lib/wine/wine64|$1|" \
        "$MORVANDEL_ROOT/packaging/linux/morvandel-plus.sh" >"$standins/morvandel-plus"
    chmod 755 "$standins/morvandel-plus"
}

# run_launcher HOME [VAR=VALUE...]: runs the launcher in a fresh working folder with that home;
# its stderr in $E2E_DIR/launcher.err, its exit code in RC.
run_launcher() {
    local home=$1
    shift
    mkdir -p "$home" "$E2E_DIR/cwd"
    : >"$calls"
    RC=0
    (cd "$E2E_DIR/cwd" && env -u XDG_DATA_HOME HOME="$home" STANDIN_CALLS="$calls" "$@" \
        "$standins/morvandel-plus") 2>"$E2E_DIR/launcher.err" || RC=$?
}

relative_data_home_is_ignored() {
    launcher "$standins/wine-dir/wine"
    local home=$E2E_DIR/homes/relative
    run_launcher "$home" XDG_DATA_HOME=relative/data
    e2e_expect "exit code" "$RC" 0
    [ ! -e "$E2E_DIR/cwd/relative" ] || e2e_fail "the launcher made $E2E_DIR/cwd/relative"
    grep -qx "game $game/morvandel.exe" "$calls" || e2e_fail "the game did not run: $(cat "$calls")"
    grep -q "prefix=$home/.local/share/morvandel-plus/wineprefix$" "$calls" ||
        e2e_fail "the prefix is not under the home: $(cat "$calls")"
    [ -f "$home/.local/share/morvandel-plus/wineprefix/.morvandel-ready" ] || e2e_fail "no mark file in the home's prefix"
    e2e_log "ok: the prefix went to ~/.local/share, nothing to the working folder"
}

half_made_prefix_is_stopped_first() {
    launcher "$standins/wine-dir/wine"
    local home=$E2E_DIR/homes/half prefix
    prefix=$home/.local/share/morvandel-plus/wineprefix
    mkdir -p "$prefix"
    echo cut-short >"$prefix/half-made"
    run_launcher "$home"
    e2e_expect "exit code" "$RC" 0
    # -k then -w, both while the half-made prefix was still there, then wineboot.
    e2e_expect "the calls before wineboot" "$(sed -n '1,3p' "$calls" | cut -d' ' -f1-3)" \
        "$(printf '%s\n' "wineserver -k holds=half-made" "wineserver -w holds=half-made" "wine wineboot -i")"
    [ ! -e "$prefix/half-made" ] || e2e_fail "the half-made prefix was not removed"
    e2e_log "ok: the wineserver was stopped and waited for, then the prefix made afresh"
}

# failing_step FAIL STEP WORDS: the stand-in fails at FAIL, saying WORDS; the launcher must name STEP
# and the log, which must hold the WORDS.
failing_step() {
    launcher "$standins/wine-dir/wine"
    local home=$E2E_DIR/homes/fail-$1 log
    log=$home/.local/share/morvandel-plus/wine-setup.log
    run_launcher "$home" STANDIN_FAIL="$1"
    [ "$RC" != 0 ] || e2e_fail "exit code 0 although $2 failed"
    grep -qF "failed: $2" "$E2E_DIR/launcher.err" && grep -qF "$log" "$E2E_DIR/launcher.err" ||
        e2e_fail "the message does not name '$2' and the log: $(cat "$E2E_DIR/launcher.err")"
    grep -qF "$3" "$log" ||
        e2e_fail "the log does not hold Wine's message: $(cat "$log")"
    ! grep -q '^game' "$calls" || e2e_fail "the game was started after a failed set-up"
    [ ! -f "$home/.local/share/morvandel-plus/wineprefix/.morvandel-ready" ] || e2e_fail "a mark file after a failed set-up"
    e2e_log "ok: exit $RC, '$(tail -n 1 "$E2E_DIR/launcher.err")'"
}

loader_from_path() {
    launcher /nonexistent/wine64
    local home=$E2E_DIR/homes/path
    run_launcher "$home" PATH="$standins/wine-dir:$standins/tools"
    e2e_expect "exit code" "$RC" 0
    grep -qx "game $game/morvandel.exe" "$calls" || e2e_fail "the wine on PATH did not run the game: $(cat "$calls")"
    e2e_log "ok: the wine on PATH ran the game"
    run_launcher "$E2E_DIR/homes/none" PATH="$standins/tools"
    e2e_expect "exit code without any Wine" "$RC" 1
    grep -q "Wine is not installed" "$E2E_DIR/launcher.err" || e2e_fail "no word of the missing Wine: $(cat "$E2E_DIR/launcher.err")"
    e2e_log "ok: without Wine: $(cat "$E2E_DIR/launcher.err")"
}

# open_help NAMES...: runs open-help with stand-ins for the programs NAMES (each logs its call; one
# named "fail:NAME" fails), and no others; its exit code in RC, its stderr in open-help.err.
open_help() {
    local bin=$E2E_DIR/open-help-bin name
    rm -rf "$bin"
    cp -r "$standins/tools" "$bin"
    for name in "$@"; do
        printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit %s\n' "${name#fail:}" "$calls" \
            "$([ "${name#fail:}" = "$name" ] && echo 0 || echo 1)" >"$bin/${name#fail:}"
        chmod 755 "$bin/${name#fail:}"
    done
    : >"$calls"
    RC=0
    PATH=$bin "$game/open-help" "file://$game/morvandel-help.chm" 2>"$E2E_DIR/open-help.err" || RC=$?
}

open_help_finds_a_browser() {
    mkdir -p "$game/help"
    echo "<title>Welcome</title>" >"$game/help/welcome.htm"
    install -m 755 "$MORVANDEL_ROOT/packaging/linux/open-help.sh" "$game/open-help"
    open_help xdg-open sensible-browser
    e2e_expect "with xdg-open: exit code, calls" "$RC $(cat "$calls")" "0 xdg-open $game/help/welcome.htm"
    open_help fail:xdg-open sensible-browser x-www-browser
    e2e_expect "with a failing xdg-open: exit code, calls" "$RC $(cat "$calls")" \
        "0 $(printf '%s\n' "xdg-open $game/help/welcome.htm" "sensible-browser $game/help/welcome.htm")"
    open_help xmessage
    e2e_expect "without a browser: exit code" "$RC" 1
    grep -qF "$game/help" "$E2E_DIR/open-help.err" || e2e_fail "no word of the pages' folder: $(cat "$E2E_DIR/open-help.err")"
    morvandel_wait_until 5 grep -qF "xmessage -center -title Morvandel+ help Morvandel+ cannot show its help" "$calls" ||
        e2e_fail "no message on the desktop: $(cat "$calls")"
    e2e_log "ok: without a browser: '$(cat "$E2E_DIR/open-help.err")', and the same in a desktop message"
}

# A clone without a build: the script would need setup, which it must not run unasked.
install_without_build_asks() {
    local clone=$E2E_DIR/clone rc=0
    mkdir -p "$clone/tools"
    cp "$MORVANDEL_ROOT/tools/install-linux.sh" "$clone/tools/"
    printf '#!/bin/sh\ntouch "%s/setup-ran"\n' "$clone" >"$clone/tools/setup.sh"
    PREFIX=$E2E_DIR/homes/nobuild/.local bash "$clone/tools/install-linux.sh" </dev/null >"$E2E_DIR/nobuild.log" 2>&1 || rc=$?
    [ "$rc" != 0 ] || e2e_fail "exit code 0 without a build"
    [ ! -e "$clone/setup-ran" ] || e2e_fail "install-linux.sh ran tools/setup.sh without asking"
    [ ! -e "$E2E_DIR/homes/nobuild" ] || e2e_fail "install-linux.sh wrote to the prefix without a build"
    grep -q "system-wide" "$E2E_DIR/nobuild.log" || e2e_fail "no word of what setup changes: $(cat "$E2E_DIR/nobuild.log")"
    e2e_log "ok: exit $rc, setup not run, the player told what to run"
}

e2e_case "a relative XDG_DATA_HOME is ignored" relative_data_home_is_ignored
e2e_case "a half-made prefix's wineserver is stopped and waited for before it is removed" half_made_prefix_is_stopped_first
e2e_case "a failing wineboot is named, with the log" failing_step wineboot "wineboot" "stand-in: wineboot failed"
e2e_case "a failing reg import is named, with the log" failing_step reg "reg import" "stand-in: reg failed"
e2e_case "a failing wineserver -w is named, with the log" failing_step wineserver "wineserver -w" "stand-in: wineserver -w failed"
e2e_case "without Debian's loader path the wine on PATH runs the game" loader_from_path
e2e_case "install-linux.sh without a build runs no setup by itself" install_without_build_asks
e2e_case "open-help opens the first page in a browser, or says where it is" open_help_finds_a_browser
e2e_finish

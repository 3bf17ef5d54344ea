#!/usr/bin/env bash
# The Windows installer made by CPack (NSIS, of the exe's bitness), used as a player would:
#   - installs silently (/S) into a fresh Wine prefix: the exe, the help file beside it, the readme,
#     the licence, an uninstaller and the Start-menu entries;
#   - the installed game starts, shows its window and ends with Exit Game;
#   - the uninstaller removes the program folder and the Start-menu entries.
# The installer is looked for in the build's packages folder (cmake --build ... --target package).
# Usage: installer.sh path/to/morvandel.exe   (the exe of the same build)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin installer "$@"

bits=$(morvandel_pe_bits "$E2E_EXE")
installer=$(ls "$(dirname "$E2E_EXE")"/../packages/morvandel-plus-*-win"$bits".exe 2>/dev/null | head -n 1)
# The installer runs in a prefix of its own, made from the project's so it costs no Wine start-up.
project_prefix=$MORVANDEL_WINEPREFIX
export MORVANDEL_WINEPREFIX=$E2E_DIR/prefix
# A 32-bit installer puts a 32-bit game where a 64-bit system keeps 32-bit programs. The 64-bit one
# belongs in "Program Files"; in a Wine prefix that also holds the 32-bit side, though, the installer's
# $PROGRAMFILES64 comes back as "Program Files (x86)" once the installer has switched to all users (seen
# with Wine 8: the same script without that switch gets "Program Files"), so there either folder is
# taken, and the files, the start and the uninstall are checked in the one it chose.
programs_root="$MORVANDEL_WINEPREFIX/drive_c"
program_choices=("$programs_root/Program Files (x86)/Morvandel+")
[ "$bits" = 32 ] || program_choices=("$programs_root/Program Files/Morvandel+" "${program_choices[@]}")
# The folder the installer chose (the first choice when it installed nothing).
installed_program() {
    local choice
    for choice in "${program_choices[@]}"; do
        [ -f "$choice/morvandel.exe" ] && { echo "$choice"; return; }
    done
    echo "${program_choices[0]}"
}
program=${program_choices[0]}
menu="$MORVANDEL_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Morvandel+"

wine_run() { "$MORVANDEL_ROOT/tools/wine/run.sh" "$@" >>"$E2E_DIR/wine.log" 2>&1; }

install_silently() {
    [ -n "$installer" ] || e2e_fail "no installer in the build's packages folder (build the package target)"
    morvandel_prefix_init "$project_prefix" || e2e_fail "cannot prepare the Wine prefix"
    cp -a "$project_prefix" "$MORVANDEL_WINEPREFIX"
    morvandel_prefix_keep  # installer, game and uninstaller share one warm wineserver
    wine_run "$installer" /S || e2e_fail "the installer ended with code $?"
    local file
    program=$(installed_program)
    for file in morvandel.exe morvandel-help.chm readme.txt LICENSE.txt Uninstall.exe; do
        [ -f "$program/$file" ] || e2e_fail "$file is not in $program"
    done
    e2e_log "ok: installed into $program"
    [ -f "$menu/Morvandel+.lnk" ] && [ -f "$menu/Morvandel+ Help.lnk" ] || e2e_fail "no Start-menu entries in $menu"
    e2e_log "ok: Start-menu entries for the game and its help"
}

uninstall_silently() {
    # The NSIS uninstaller copies itself away and returns at once; wait for the folder to go.
    wine_run "$program/Uninstall.exe" /S || e2e_fail "the uninstaller ended with code $?"
    morvandel_wait_until 10 uninstalled
    [ ! -e "$program/morvandel.exe" ] || e2e_fail "the game is still installed after the uninstaller"
    [ ! -e "$menu" ] || e2e_fail "the Start-menu entries are still there"
    e2e_log "ok: program and Start-menu entries removed"
}

uninstalled() { [ ! -e "$program/morvandel.exe" ] && [ ! -e "$menu" ]; }

e2e_case "the installer installs silently" install_silently
program=$(installed_program)
E2E_EXE=$program/morvandel.exe
e2e_start
e2e_exit_case
e2e_case "the uninstaller removes the game" uninstall_silently
morvandel_prefix_stop "$MORVANDEL_WINEPREFIX"
rm -rf "$MORVANDEL_WINEPREFIX"
e2e_finish

# shellcheck shell=bash
# Which binfmt_misc handlers run i386 programs (the 32-bit Wine loader among them): read by
# tools/setup.sh's handler decisions and by the wait scale. Source this file.

# morvandel_i386_handlers [BINFMT-FOLDER]: the enabled binfmt_misc handlers that take i386 programs (an
# ELF32 magic at offset 0 with machine 3), one "NAME INTERPRETER" a line.
morvandel_i386_handlers() {
    local entry
    for entry in "${1:-/proc/sys/fs/binfmt_misc}"/*; do
        case ${entry##*/} in register | status) continue ;; esac
        [ -f "$entry" ] && [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ] || continue
        grep -qE '^offset 0$' "$entry" && grep -qE '^magic 7f454c4601[0-9a-f]{26}0300' "$entry" || continue
        echo "${entry##*/} $(sed -n 's/^interpreter //p' "$entry")"
    done
}

# True where i386 programs, the 32-bit Wine loader among them, run through qemu-i386 (binfmt_misc): an
# enabled handler of i386 programs whose emulator is qemu-i386, tools/setup.sh's own (morvandel-i386)
# or one that was there before.
morvandel_i386_emulated() { morvandel_i386_handlers | grep -qE '^[^ ]+ .*(qemu-i386|i386-binfmt)'; }

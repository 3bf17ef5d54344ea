#!/usr/bin/env bash
# Installs, with apt and only where missing, everything the builds and tests need on Debian 12:
# the native and mingw-w64 compilers, CMake, GoogleTest and Google Benchmark, Wine (with its 64-bit and
# 32-bit loaders), a virtual X server with xdotool and ImageMagick and a sound server with its recorder
# (PulseAudio) for the end-to-end tests, the help
# compiler, fonts, the tools of the fuzz run and the installers, pytest, and Debian's packaging and
# checking tools. Safe to run again: it does nothing when all is there, and says so.
#
# Where the kernel cannot run 32-bit x86 programs itself, it also installs qemu's i386 user-mode
# emulator (qemu-user 10.0 or newer, from the release's backports where no configured source offers
# it) and registers it with binfmt_misc for the 32-bit Wine loader. It never replaces a binfmt_misc
# handler it did not register, and leaves binfmt_misc alone where the kernel runs 32-bit code itself.
#
# It first finds out everything it can without changing anything (what the kernel runs, what is
# missing, the handlers already there, root or sudo, whether apt or dpkg is busy, whether apt knows
# every package) and stops there when something is in the way. Then each change is printed, as it is
# made, with the line that undoes it; on any failure it says what it changed so far and how to undo
# that. One setup runs at a time: a second one waits for the first (a lock of its own).
# docs/setup.md tells the whole story; tests/setup/ checks its decisions.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/wine/binfmt.sh" # the handlers that run i386 programs

packages=(
    cmake make g++ googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64 wine32:i386
    # Without its preloader the 32-bit Wine probes the upper 2 GB for free room 64 KB at a time; under
    # qemu-i386 that costs over a minute for every process it starts. With it, a second or two.
    wine32-preloader:i386
    xvfb x11-utils xdotool imagemagick
    # A private sound server with a null sink, and its recorder, for the tests that listen to the cues.
    pulseaudio pulseaudio-utils
    # The Linux help checks: a small web browser that shows the help pages, and OCR to read them.
    dillo tesseract-ocr tesseract-ocr-eng
    fp-utils
    fonts-liberation fonts-dejavu-core
    python3 python3-pil
    python3-pytest  # the layers that drive the running game (tests/e2e, tests/soak, tests/web)
    # The browser layer: Debian's Chromium driven through WebDriver, numpy to tell the page's cues in a
    # recording, and a fixed clock for the game under Wine, so that it seeds its computer players as the
    # page does in the same-session check.
    chromium chromium-driver python3-selenium python3-numpy faketime
    clang libclang-rt-14-dev
    nsis zip
    dpkg-dev desktop-file-utils appstream lintian diffoscope-minimal
    # The web page: the game compiled to WebAssembly; ss for the check that play.sh serves it on 127.0.0.1 only.
    emscripten iproute2
)

# The places setup reads and writes. The decision tests (tests/setup/) point them at stand-ins.
binfmt=${SETUP_BINFMT:-/proc/sys/fs/binfmt_misc}
sources_dir=${SETUP_SOURCES_DIR:-/etc/apt/sources.list.d}
os_release=${SETUP_OS_RELEASE:-/etc/os-release}
# The i386 test program runs from the build folder: a temporary folder is often mounted noexec.
probe_dir=${SETUP_PROBE_DIR:-$root/build/setup}
# Setup's own lock, and the locks of apt and dpkg as the kernel lists the held ones.
# Setup's lock is root's alone, in a folder only root writes: no other user can plant or hold it.
lock_file=${SETUP_LOCK:-/run/morvandel-setup.lock}
read -r -a apt_locks <<<"${SETUP_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"
proc_locks=${SETUP_PROC_LOCKS:-/proc/locks}

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive

say() { echo "setup: $*"; }
joined() { local text; printf -v text '%s; ' "$@"; echo "${text%; }"; }
stop() {
    echo "setup: $*" >&2
    exit 1
}

# What this run changed and the lines that undo it, in order. A change is noted before it is made:
# one that fails half-way may have changed part of the machine.
changed=()
undo=()
# change WHAT UNDO: notes a change and prints it with its undo line.
change() {
    changed+=("$1")
    undo+=("$2")
    say "$1; undo: $2"
}
# The last change was undone again.
unchange() {
    unset 'changed[-1]' 'undo[-1]'
}
# On any exit but success, through stop or a failing command alike: what was changed and how to undo it.
report() {
    local rc=$? i
    [ "$rc" -ne 0 ] || return 0
    if [ ${#changed[@]} -eq 0 ]; then
        echo "setup: stopped (exit code $rc); nothing was changed" >&2
    else
        echo "setup: stopped (exit code $rc) after these changes (the last one may be partly made): $(joined "${changed[@]}")" >&2
        echo "setup: to undo them, newest first:" >&2
        for ((i = ${#undo[@]} - 1; i >= 0; i--)); do echo "setup:     ${undo[i]}" >&2; done
    fi
}
trap report EXIT
trap 'exit 130' INT TERM HUP

# as_root COMMAND...: runs a command as root, without setup's lock (a service a package starts
# must not hold it).
as_root() { $sudo "$@" 8<&-; }

# --- Can this machine run 32-bit x86 programs? -----------------------------------------------------

# i386_probe KIND: runs a tiny static i386 Linux program (it only exits with code 0) and prints "runs"
# or "cannot" (the kernel does not know the format: "Exec format error"). Anything else, such as a
# folder that forbids running programs (126, "Permission denied"), means setup could not even try:
# it stops and says why. KIND "kernel" sets the last byte of the ELF identification, which the
# kernel ignores but every qemu-i386 handler's magic requires to be zero: it runs only where the
# kernel itself runs 32-bit code. KIND "any" runs wherever a handler takes i386 programs too.
i386_probe() {
    local kind=$1 probe out rc=0 padding='\x00'
    [ "$kind" = kernel ] && padding='\x01'
    mkdir -p "$probe_dir" || stop "cannot make $probe_dir for a 32-bit test program"
    probe=$(mktemp "$probe_dir/i386-probe.XXXXXX") || stop "cannot write a test program into $probe_dir"
    # ELF header, one loadable segment, then: mov eax, 1; xor ebx, ebx; int 0x80 (exit 0).
    printf '%b' '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00'"$padding" \
        '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00' \
        '\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' \
        '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' \
        '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' \
        '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probe"
    chmod +x "$probe"
    # bash reports a refused exec by the kernel's reason, in English under LC_ALL=C.
    out=$(LC_ALL=C "${SETUP_RUN_I386:-bash}" -c '"$0"' "$probe" 2>&1) || rc=$?
    rm -f "$probe"
    if [ "$rc" -eq 0 ]; then
        echo runs
    elif [ "$rc" -eq 126 ] && [[ $out == *"Exec format error"* ]]; then
        echo cannot
    else
        stop "could not even try a 32-bit test program in $probe_dir (exit code $rc: ${out:-no message}), so cannot tell whether this kernel runs 32-bit x86 code. Let programs run there (it must not be mounted noexec) and run setup again"
    fi
}

# --- The emulator: qemu-user 10 or newer ------------------------------------------------------------

# Debian 12's qemu (7.2) runs the 32-bit Wine, but its threads die now and then: stack smashing in
# Wine's Unix side, descriptors gone under a thread still talking to the wineserver, stray signals,
# mostly once the sound or help paths start threads. qemu 10.0 runs the same tests clean.
qemu_least=1:10.0
qemu_shown=10.0
# Since qemu 9.1 the emulators in qemu-user are static, and qemu-user-static only points to them.
qemu_emulator=/usr/bin/qemu-i386
backports_file=$sources_dir/morvandel-backports.sources
sources_list=${sources_dir%/*}/sources.list

installed_version() { dpkg-query -W -f='${Status} ${Version}\n' "$1" 2>/dev/null | awk '$3 == "installed" { print $4 }'; }
at_least() { dpkg --compare-versions "${1:-0}" ge "$qemu_least"; }

# The newest qemu-user any configured source offers, as "VERSION SUITE" (nothing when none).
best_offer() {
    apt-cache madison qemu-user 2>/dev/null | awk -F'|' '{ gsub(/ /, "", $2); split($3, where, " "); split(where[2], suite, "/"); print $2, suite[1] }' |
        while read -r version suite; do
            if [ -z "${best:-}" ] || dpkg --compare-versions "$version" gt "$best"; then best=$version where=$suite; fi
            echo "$best $where"
        done | tail -n 1
}

# The source entry of the release's main Debian archive, from apt's own view: "REPO-URI SOURCES-ENTRY"
# of the first index whose Release file says Origin Debian and the release's codename (so a third-party
# archive that names the codename too is not taken).
debian_archive() {
    apt-get indextargets 2>/dev/null | awk -v codename="$1" '
        function flush() {
            if (f["Origin"] == "Debian" && f["Codename"] == codename && f["Component"] == "main" && f["Target-Of"] == "deb" && !done) {
                print f["Repo-URI"], f["Sourcesentry"]; done = 1
            }
            delete f
        }
        /^$/ { flush(); next }
        { key = $0; sub(/:.*/, "", key); value = $0; sub(/^[^:]*: ?/, "", value); f[key] = value }
        END { flush() }'
}

# The Signed-By of a source entry FILE:N (entry N of a deb822 .sources file, or line N of a one-line
# .list file), as deb822 field text (a key in the field spans lines); nothing when it has none.
signed_by() {
    local file=${1%:*} n=${1##*:}
    case $file in
        *.sources)
            awk -v n="$n" 'BEGIN { RS = "" } NR == n' "$file" | awk '
                /^Signed-By:/ { keep = 1; print; next }
                keep && /^[ \t]/ { print; next }
                { keep = 0 }' ;;
        *)
            sed -n "${n}p" "$file" | sed -n 's/.*\[[^]]*signed-by=\([^] ]*\).*/Signed-By: \1/p' ;;
    esac
}

# The source entry of the release's backports suite, with the same Signed-By as its main Debian archive,
# as deb822 text; stops (nothing changed yet) when there is none to take it from.
backports_entry() {
    local codename entry archive key
    # shellcheck source=/dev/null
    codename=$(. "$os_release" && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || stop "no qemu-user $qemu_shown or newer in apt's sources, and $os_release names no release codename to find its backports"
    entry=$(debian_archive "$codename")
    [ -n "$entry" ] ||
        stop "no qemu-user $qemu_shown or newer in apt's sources, and none of them is Debian's archive of $codename (Origin: Debian) to take $codename-backports from. Add a source of qemu-user $qemu_shown or newer and run setup again"
    archive=${entry%% *}
    key=$(signed_by "${entry#* }")
    printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\n' "$archive" "$codename"
    [ -z "$key" ] || printf '%s\n' "$key"
}

# The owner's sources of the release's backports suite, other than setup's own file: "FILE" a line.
# Once the owner has one, setup's would be a second entry of that archive and suite, which apt refuses
# wherever their Signed-By differ.
owners_backports() {
    local codename file
    # shellcheck source=/dev/null
    codename=$(. "$os_release" && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || return 0
    for file in "$sources_list" "$sources_dir"/*.list "$sources_dir"/*.sources; do
        [ -f "$file" ] && [ "$file" != "$backports_file" ] || continue
        case $file in
            *.sources) grep -qiE "^Suites:.*[[:space:]]$codename-backports([[:space:]]|\$)" "$file" ;;
            *) grep -qE "^[[:space:]]*deb[[:space:]].*[[:space:]]$codename-backports([[:space:]]|\$)" "$file" ;;
        esac && echo "$file"
    done
}

# Removes setup's backports source where the owner has added their own (OWNERS_BACKPORTS).
drop_backports() {
    local text
    text=$(cat "$backports_file")
    change "removed $backports_file: the owner's backports source $OWNERS_BACKPORTS serves instead" \
        "printf '%s\\n' $(printf '%q' "$text") | sudo tee $backports_file >/dev/null"
    as_root rm -f "$backports_file"
}

# Adds the backports source planned (BACKPORTS_ENTRY); if apt then cannot update, the file goes
# again (this run wrote it, under setup's lock) and setup stops.
add_backports() {
    change "wrote $backports_file (for qemu-user $qemu_shown or newer)" "sudo rm $backports_file && sudo apt-get update"
    printf '%s\n' "$BACKPORTS_ENTRY" | as_root tee "$backports_file" >/dev/null
    if ! as_root apt-get update -q; then
        as_root rm -f "$backports_file"
        unchange
        stop "apt-get update failed with $backports_file, so setup removed it again: apt's sources are as they were before it"
    fi
}

# Installs qemu-user $qemu_shown or newer from the source that offers it, adding backports where
# the plan says none does.
install_emulator() {
    local offer=$EMULATOR_OFFER
    say "installing qemu-user $qemu_shown or newer, which runs the 32-bit Wine on this kernel"
    if [ -n "$BACKPORTS_ENTRY" ]; then
        add_backports
        offer=$(best_offer)
        at_least "${offer%% *}" || stop "even with backports no source offers qemu-user $qemu_shown or newer (the newest: ${offer:-none})"
    fi
    change "installed qemu-user ${offer%% *} from ${offer#* }" "sudo apt-get remove qemu-user"
    as_root apt-get install -y -q --no-install-recommends --no-remove -t "${offer#* }" qemu-user
}

# --- The binfmt_misc handler --------------------------------------------------------------------------

handler=morvandel-i386 # setup's own handler is known by its name
handler_line=":$handler:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$qemu_emulator:F"

# The enabled handlers, other than setup's own, that take i386 programs (an ELF32 magic at offset 0
# with machine 3), one "NAME INTERPRETER" a line.
foreign_i386_handlers() { morvandel_i386_handlers "$binfmt" | awk -v own="$handler" '$1 != own'; }

# Registers qemu-i386 as setup's own handler. F: the kernel opens the emulator once, so it works inside
# any mount namespace or chroot, and goes on running that file after an upgrade replaced it; so a new
# emulator is registered afresh.
register_handler() {
    if [ ! -e "$binfmt/register" ]; then
        change "mounted binfmt_misc at $binfmt" "sudo umount $binfmt"
        as_root mount -t binfmt_misc binfmt_misc "$binfmt"
    fi
    change "registered $qemu_emulator with binfmt_misc as $handler for 32-bit x86 programs, which this kernel cannot run (until reboot)" \
        "echo -1 | sudo tee $binfmt/$handler"
    [ ! -e "$binfmt/$handler" ] || echo -1 | as_root tee "$binfmt/$handler" >/dev/null
    printf '%s' "$handler_line" | as_root tee "$binfmt/register" >/dev/null
}

# How i386 programs will run through qemu-user $qemu_shown or newer, decided before anything changes:
# "theirs NAME" through a handler of another's that runs that emulator (left as it is), "ours" through
# setup's own as it is, "register" through setup's own registered (anew after qemu changed: RENEWED).
# A handler of another's with another emulator is never touched: setup stops and says so.
handler_plan() {
    local renewed=$1 name interpreter foreign
    foreign=$(foreign_i386_handlers)
    if [ -n "$foreign" ]; then
        while read -r name interpreter; do
            if [ "$(readlink -f "$interpreter")" != "$qemu_emulator" ]; then
                stop "binfmt_misc handler $name runs 32-bit x86 programs here through $interpreter, not qemu-user $qemu_shown or newer, which the 32-bit Wine needs; setup does not replace a handler it did not register. Disable it (echo 0 | sudo tee $binfmt/$name) and run setup again, or leave the 32-bit layer out (MORVANDEL_TEST_WIN32=0)"
            fi
        done <<<"$foreign"
        echo "theirs ${foreign%% *}"
    elif [ -z "$renewed" ] && [ "$(head -n 1 "$binfmt/$handler" 2>/dev/null)" = enabled ] &&
        grep -qx "interpreter $qemu_emulator" "$binfmt/$handler"; then
        echo ours
    else
        echo register
    fi
}

# lock_holder FILE...: the first of the lock files that a process holds, as "FILE (process PID)";
# nothing when none is held. The kernel lists each held lock with the pid and the file's device
# (hexadecimal major and minor) and inode.
lock_holder() {
    local file major minor inode pid
    for file in "$@"; do
        read -r major minor inode < <(stat -L -c '%Hd %Ld %i' "$file" 2>/dev/null) || continue
        pid=$(awk -v id="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
            '{ for (i = 2; i <= NF; i++) if ($i == id) { print $(i - 1); exit } }' "$proc_locks")
        [ -z "$pid" ] || { echo "$file (process $pid)"; return 0; }
    done
}
apt_lock_holder() { lock_holder "${apt_locks[@]}"; }

# package_known NAME: apt has the package NAME (NAME:ARCH for another architecture).
package_known() { apt-cache show --no-all-versions "$1" >/dev/null 2>&1; }

# stop_unless_known NAME...: stops, naming those apt does not know.
stop_unless_known() {
    local package unknown=()
    for package in "$@"; do package_known "$package" || unknown+=("$package"); done
    [ ${#unknown[@]} -eq 0 ] ||
        stop "apt knows no package ${unknown[*]} (after apt-get update): is this Debian 12 with its main archive in apt's sources?"
}

# --- One setup at a time -------------------------------------------------------------------------------

# A second setup waits here until the first has ended, and then finds what the first did. The lock is
# a plain file of root's alone (mode 600) in a folder only root may write, checked before it is
# opened: a link, a FIFO or another user's file there is never used. Root holds it; another user,
# who cannot open it, waits while root's setup holds it (the kernel's list of held locks says so).
lock_folder=$(dirname -- "$lock_file")
read -r folder_owner folder_mode < <(stat -L -c '%u %a' -- "$lock_folder" 2>/dev/null) || folder_owner=
[ "$folder_owner" = 0 ] && ((!(8#$folder_mode & 8#022))) ||
    stop "setup's lock $lock_file must be in a folder that only root may write, and $lock_folder is not"
if [ ! -e "$lock_file" ] && [ ! -L "$lock_file" ]; then
    say "making its lock $lock_file (root's, mode 600)"
    as_root sh -c 'umask 077 && set -C && : >"$1"' make-lock "$lock_file" || stop "cannot make setup's lock $lock_file as root"
fi
[ -f "$lock_file" ] && [ ! -L "$lock_file" ] && [ "$(stat -c '%u %a' -- "$lock_file")" = "0 600" ] ||
    stop "setup's lock $lock_file is not a plain file of root's alone (mode 600): setup uses no such file; remove it (sudo rm $lock_file) and run setup again"
if [ -r "$lock_file" ]; then
    exec 8<"$lock_file"
    if ! flock -n 8; then
        holder=$(lock_holder "$lock_file")
        say "another setup is running (${holder:-a process} holds $lock_file): waiting until it has ended"
        flock -w 1800 8 || stop "another setup still holds $lock_file after 30 minutes"
    fi
else
    holder=$(lock_holder "$lock_file")
    if [ -n "$holder" ]; then
        say "another setup is running ($holder holds it, root's alone): waiting until it has ended"
        for ((waited = 0; waited < 1800; waited++)); do
            [ -n "$(lock_holder "$lock_file")" ] || break
            sleep 1
        done
        [ -z "$(lock_holder "$lock_file")" ] || stop "another setup still holds $lock_file after 30 minutes"
    fi
fi

# --- The plan: found out before anything is changed ---------------------------------------------------

kernel_i386=$(i386_probe kernel) || exit 1 # its own message says why

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
# The 32-bit Wine comes from the i386 architecture's packages.
add_i386=
if [ ${#missing[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then add_i386=yes; fi

install_qemu=
handler_way=
if [ "$kernel_i386" != runs ]; then
    at_least "$(installed_version qemu-user)" || install_qemu=yes
    handler_way=$(handler_plan "$install_qemu") || exit 1 # its own message says why
fi

# Setup's backports source goes once the owner has their own: apt reads theirs alone.
OWNERS_BACKPORTS=
[ ! -f "$backports_file" ] || OWNERS_BACKPORTS=$(owners_backports | head -n 1)

if [ ${#missing[@]} -gt 0 ] || [ -n "$install_qemu" ] || [ "$handler_way" = register ] || [ -n "$OWNERS_BACKPORTS" ]; then
    if [ -n "$sudo" ]; then
        command -v sudo >/dev/null || stop "setup installs packages as root: run it as root, or install sudo"
        sudo true 8<&- || stop "sudo did not let setup run a command as root, which installing packages needs"
    fi
fi
# The first change, if any: before apt reads its sources again (with both it would refuse them).
[ -z "$OWNERS_BACKPORTS" ] || drop_backports
EMULATOR_OFFER=
BACKPORTS_ENTRY=
if [ ${#missing[@]} -gt 0 ] || [ -n "$install_qemu" ]; then
    busy=$(apt_lock_holder)
    [ -z "$busy" ] || stop "apt or dpkg is at work (it holds $busy): run setup again once it has finished"
    # apt's lists, brought up to date, change nothing that needs undoing.
    as_root apt-get update -q
    native=()
    for package in "${missing[@]}"; do [ -n "$add_i386" ] && [[ $package == *:i386 ]] || native+=("$package"); done
    stop_unless_known "${native[@]}"
    if [ -n "$install_qemu" ]; then
        EMULATOR_OFFER=$(best_offer)
        if ! at_least "${EMULATOR_OFFER%% *}"; then
            [ ! -e "$backports_file" ] ||
                stop "$backports_file is there, but no source offers qemu-user $qemu_shown or newer (the newest: ${EMULATOR_OFFER:-none}); setup leaves that file alone: look at it, or remove it, and run setup again"
            BACKPORTS_ENTRY=$(backports_entry) || exit 1 # its own message says why
        fi
    fi
fi

# --- The changes ----------------------------------------------------------------------------------------

if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    if [ -n "$add_i386" ]; then
        # dpkg keeps an architecture while any package of it is known: what apt brought along stays
        # after the packages' undo, so this undo purges every i386 package first.
        change "added the i386 architecture to dpkg" \
            "dpkg-query -W -f='\${binary:Package}\\n' '*:i386' | xargs -r sudo dpkg --purge && sudo dpkg --remove-architecture i386"
        as_root dpkg --add-architecture i386
        as_root apt-get update -q
        stop_unless_known "${missing[@]}"
    fi
    # --no-remove: apt stops rather than remove a package of the machine's to make room.
    change "installed ${missing[*]} (and what they need)" "sudo apt-get remove ${missing[*]}"
    as_root apt-get install -y -q --no-install-recommends --no-remove "${missing[@]}"
fi

if [ "$kernel_i386" = runs ]; then
    say "this kernel runs 32-bit x86 programs itself: no emulator needed, binfmt_misc left as it is"
    # A handler there takes them all the same: binfmt_misc comes before the kernel's own loader.
    { [ "$(head -n 1 "$binfmt/$handler" 2>/dev/null)" = enabled ] && echo "$handler $qemu_emulator"; foreign_i386_handlers; } |
        while read -r name interpreter; do
            say "note: the binfmt_misc handler $name still hands them to $interpreter, not needed on this kernel; remove it: echo -1 | sudo tee $binfmt/$name"
        done
else
    [ -z "$install_qemu" ] || install_emulator
    case $handler_way in
        theirs*) say "32-bit x86 programs run through the binfmt_misc handler ${handler_way#theirs } ($qemu_emulator), which setup did not register: left as it is" ;;
        ours) say "32-bit x86 programs run through setup's binfmt_misc handler $handler ($qemu_emulator); remove it: echo -1 | sudo tee $binfmt/$handler" ;;
        register) register_handler ;;
    esac
    through=$(i386_probe any) || exit 1
    [ "$through" = runs ] || stop "32-bit x86 programs still do not run through $qemu_emulator"
fi

if [ ${#changed[@]} -eq 0 ]; then
    say "nothing changed: all build and test packages are installed"
else
    say "changed: $(joined "${changed[@]}")"
fi

#!/usr/bin/env bash
# The decisions of tools/setup.sh, checked without touching the machine: it runs against a world of
# stand-ins (stand-ins/: apt-get, apt-cache, dpkg, dpkg-query, mount, sudo, and the shell that runs its
# i386 test program) with a binfmt_misc folder, apt sources and a temporary folder of its own. Each
# case of the table runs setup once, checks what it did and said, then, where it succeeded, runs it
# again and checks that the second run changes nothing and says so. A few seconds in all.
# Usage: tests/setup/decisions.sh            Ends with the line "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
setup=${SETUP_SCRIPT:-$here/../../tools/setup.sh}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-setup-decisions.XXXXXX") || exit 2
trap '[ -n "${SETUP_DECISIONS_KEEP:-}" ] && echo "worlds kept in $scratch" || rm -rf "$scratch"' EXIT

# One case a row:
#   name | kernel (i386: runs 32-bit code; none) | folder that forbids running programs (tmp, probe, -)
#   | qemu-user installed (version or -) | apt sources (debian, vendor, backports; update-fails)
#   | binfmt_misc handlers already there (NAME:INTERPRETER or -) | exit code | qemu-user install line (or -)
#   | backports source setup leaves (written, removed, -) | handler registered (ours, -) | what it says
CASES=(
    "runs natively|i386|-|-|debian|-|0|-|-|-|runs 32-bit x86 programs itself: no emulator needed, binfmt_misc left as it is"
    "runs natively, a qemu handler there from before|i386|-|1:10.0.2|debian|qemu-i386:/usr/bin/qemu-i386|0|-|-|-|handler qemu-i386 still hands them to /usr/bin/qemu-i386, not needed on this kernel; remove it: echo -1 . sudo tee .*/qemu-i386$"
    "emulated: backports of Debian's archive, not the vendor's that comes first|none|-|-|vendor,debian|-|0|--no-remove -t bookworm-backports qemu-user|written|ours|remove it: echo -1 . sudo tee .*/morvandel-i386$"
    "noexec temporary folder, on a kernel that runs 32-bit code|i386|tmp|-|debian|-|0|-|-|-|runs 32-bit x86 programs itself"
    "noexec probe folder: could not even try, stops|none|probe|-|debian|-|1|-|-|-|could not even try a 32-bit test program .*Permission denied"
    "backports already configured with Signed-By|none|-|-|debian,backports|-|0|--no-remove -t bookworm-backports qemu-user|-|ours|registered /usr/bin/qemu-i386 with binfmt_misc as morvandel-i386"
    "apt-get update fails with the new source|none|-|-|debian,update-fails|-|1|-|removed|-|apt-get update failed with .* so setup removed it again"
    "a handler of another's with another emulator|none|-|1:10.0.2|debian|qemu-i386:/usr/bin/qemu-i386-static|1|-|-|-|does not replace a handler it did not register"
    "a handler of another's with qemu 10|none|-|1:10.0.2|debian|qemu-i386:/usr/bin/qemu-i386|0|-|-|-|qemu-i386 \\(/usr/bin/qemu-i386\\), which setup did not register: left as it is"
)

signed_by="Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
magic=7f454c4601010100000000000000000002000300

# record ORIGIN CODENAME REPO-URI SOURCES-ENTRY: one index of apt-get indextargets.
record() {
    printf 'MetaKey: main/binary-amd64/Packages\nCodename: %s\nOrigin: %s\nLabel: %s\nRelease: %s\nComponent: main\nRepo-URI: %s\nSourcesentry: %s\nTarget-Of: deb\n\n' \
        "$2" "$1" "$1" "$2" "$3" "$4"
}

# world W KERNEL NOEXEC QEMU SOURCES HANDLERS: the stand-ins' world for one case.
world() {
    local W=$1 source name
    mkdir -p "$W/sources" "$W/binfmt" "$W/tmp" "$W/build/setup"
    echo "$2" >"$W/kernel"
    case $3 in tmp) echo "$W/tmp" ;; probe) echo "$W/build/setup" ;; *) : ;; esac >"$W/noexec"
    echo "VERSION_CODENAME=bookworm" >"$W/os-release"
    echo 1:10.0.2+ds-1~bpo12+1 >"$W/qemu-offered"
    echo i386 >"$W/architectures"
    # Every package of setup's list but one is there.
    sed -n '/^packages=(/,/^)/p' "$setup" | sed '1d;$d;s/#.*//' | tr ' ' '\n' | grep -v '^$' | grep -vx xdotool |
        sed 's/$/ 1.0/' >"$W/installed"
    [ "$4" = - ] || echo "qemu-user $4" >>"$W/installed"
    : >"$W/indextargets"
    for source in ${5//,/ }; do
        case $source in
            vendor)
                echo "deb [signed-by=/usr/share/keyrings/vendor.gpg] https://vendor.example/debian bookworm main" >"$W/sources/vendor.list"
                record Vendor bookworm https://vendor.example/debian/ "$W/sources/vendor.list:1" >>"$W/indextargets" ;;
            debian)
                printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\n%s\n\nTypes: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n%s\n' \
                    "$signed_by" "$signed_by" >"$W/sources/debian.sources"
                record Debian bookworm http://deb.debian.org/debian/ "$W/sources/debian.sources:1" >>"$W/indextargets"
                record Debian bookworm-security http://deb.debian.org/debian-security/ "$W/sources/debian.sources:2" >>"$W/indextargets" ;;
            backports)
                printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm-backports\nComponents: main\n%s\n' \
                    "$signed_by" >"$W/sources/debian-backports.sources"
                record Debian bookworm-backports http://deb.debian.org/debian/ "$W/sources/debian-backports.sources:1" >>"$W/indextargets" ;;
            update-fails) touch "$W/update-fails" ;;
        esac
    done
    : >"$W/binfmt/register"
    echo enabled >"$W/binfmt/status"
    if [ "$6" != - ]; then
        name=${6%%:*}
        printf 'enabled\ninterpreter %s\nflags: F\noffset 0\nmagic %s\nmask ffffffffff' "${6#*:}" "$magic" >"$W/binfmt/$name"
    fi
}

# The kernel's part between two runs: a line written to register becomes a handler's entry, and an
# entry that was written -1 goes.
kernel_takes_registrations() {
    local W=$1 line entry
    for entry in "$W/binfmt"/*; do
        [ "$(cat "$entry")" = -1 ] && rm "$entry"
    done
    line=$(cat "$W/binfmt/register")
    if [ -n "$line" ]; then
        IFS=: read -r _ name _ _ _ _ interpreter flags <<<"$line"
        printf 'enabled\ninterpreter %s\nflags: %s\noffset 0\nmagic %s\n' "$interpreter" "$flags" "$magic" >"$W/binfmt/$name"
        : >"$W/binfmt/register"
    fi
}

# A picture of everything setup may change in the world (sources, handlers, installed packages).
snapshot() { (cd "$1" && find sources binfmt -type f -print -exec cat {} \; && cat installed architectures); }

run_setup() {
    local W=$1
    : >"$W/log"
    env PATH="$here/stand-ins:$PATH" SETUP_WORLD="$W" SETUP_BINFMT="$W/binfmt" SETUP_SOURCES_DIR="$W/sources" \
        SETUP_OS_RELEASE="$W/os-release" SETUP_PROBE_DIR="$W/build/setup" SETUP_RUN_I386="$here/stand-ins/run-i386" \
        TMPDIR="$W/tmp" bash "$setup" >"$W/out" 2>&1
}

problems=()
problem() { problems+=("$*"); }

check_case() {
    local name=$1 kernel=$2 noexec=$3 qemu=$4 sources=$5 handlers=$6 rc=$7 install=$8 backports=$9
    local handler=${10} says=${11} W code before
    W=$scratch/$(echo "$name" | tr -c 'a-z0-9\n' - | cut -c1-40)
    world "$W" "$kernel" "$noexec" "$qemu" "$sources" "$handlers"
    before=$(cd "$W" && find binfmt -type f -print -exec cat {} \;)
    code=0
    run_setup "$W" || code=$?
    [ "$code" = "$rc" ] || problem "exit code $code, expected $rc"
    grep -qE -- "$says" "$W/out" || problem "it does not say: $says"
    # apt never removes a package of the machine's to make room.
    if grep '^apt-get install' "$W/log" | grep -qv -- '--no-remove'; then problem "apt-get install without --no-remove"; fi
    if [ "$noexec" = probe ]; then
        [ ! -s "$W/log" ] || problem "it ran $(head -n 1 "$W/log") though it could not tell what the kernel runs"
    else
        grep -q -- '^apt-get install .*--no-remove xdotool$' "$W/log" || problem "the missing package xdotool was not installed"
    fi
    if [ "$install" = - ]; then
        ! grep -q '^apt-get install.* qemu-user' "$W/log" || problem "it installed qemu-user: $(grep '^apt-get install.* qemu-user' "$W/log")"
    else
        grep -q -- "^apt-get install .*$install\$" "$W/log" || problem "no 'apt-get install ... $install' in: $(grep '^apt-get install' "$W/log" | tail -n 1)"
    fi
    local file=$W/sources/morvandel-backports.sources
    case $backports in
        written)
            [ -f "$file" ] || problem "no backports source written"
            grep -qsx 'URIs: http://deb.debian.org/debian/' "$file" || problem "the backports source is not Debian's archive: $(grep -s URIs "$file")"
            grep -qsx 'Suites: bookworm-backports' "$file" || problem "the backports source names no bookworm-backports"
            grep -qsxF "$signed_by" "$file" || problem "the backports source lacks the main source's Signed-By"
            grep -qF "undo: sudo rm $file && sudo apt-get update" "$W/out" || problem "it does not print the file it wrote and its undo"
            ;;
        *) [ ! -e "$file" ] || problem "a backports source is left: $(tr '\n' ' ' <"$file")" ;;
    esac
    if [ "$handler" = ours ]; then
        grep -qF ':morvandel-i386:M::\x7fELF' "$W/binfmt/register" && grep -qF ':/usr/bin/qemu-i386:F' "$W/binfmt/register" ||
            problem "no handler morvandel-i386 for /usr/bin/qemu-i386 registered: '$(cat "$W/binfmt/register")'"
        [ "$(grep -c 'registered .* with binfmt_misc' "$W/out")" = 1 ] || problem "it does not say in one line that it registered a handler"
    else
        [ "$(cd "$W" && find binfmt -type f -print -exec cat {} \;)" = "$before" ] ||
            problem "binfmt_misc was changed: register '$(cat "$W/binfmt/register")', entries $(ls "$W/binfmt" | tr '\n' ' ')"
    fi
    [ "$code" = 0 ] || return 0
    # The second run: nothing to do, and it says so.
    kernel_takes_registrations "$W"
    before=$(snapshot "$W")
    code=0
    cp "$W/out" "$W/out.first"
    run_setup "$W" || code=$?
    [ "$code" = 0 ] || problem "second run: exit code $code"
    [ "$(snapshot "$W")" = "$before" ] || problem "the second run changed something"
    ! grep -qE '^apt-get (update|install)' "$W/log" || problem "the second run ran $(grep -E '^apt-get' "$W/log" | head -n 1)"
    grep -q '^setup: nothing changed' "$W/out" || problem "the second run does not say that nothing changed: $(tail -n 1 "$W/out")"
}

source "$here/../tools/verdicts.sh"
for row in "${CASES[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    problems=()
    check_case "${f[@]}"
    if ! verdict "${f[0]}" "${problems[@]}"; then
        W=$scratch/$(echo "${f[0]}" | tr -c 'a-z0-9\n' - | cut -c1-40)
        [ -f "$W/out.first" ] && { echo "  first run:"; sed 's/^/  | /' "$W/out.first"; echo "  second run:"; }
        sed 's/^/  | /' "$W/out"
    fi
done
verdicts_end

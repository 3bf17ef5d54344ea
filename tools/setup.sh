#!/usr/bin/env bash
# Installs, with apt and only where missing, everything the builds and tests need on Debian 12:
# the native and mingw-w64 compilers, CMake, GoogleTest and Google Benchmark, Wine (with its 64-bit and
# 32-bit loaders), a virtual X server with xdotool and ImageMagick for the end-to-end tests, the help
# compiler, fonts, the tools of the fuzz run and the installers, and Debian's packaging and checking
# tools. Safe to run again: it does nothing when all is there. Where the kernel cannot run 32-bit x86
# programs itself, it also installs qemu's i386 user-mode emulator (10.0 or newer, from the release's
# backports where its own is older) and registers it with binfmt_misc for the 32-bit Wine loader.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine/env.sh"

packages=(
    cmake make g++ googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64 wine32:i386
    # Without its preloader the 32-bit Wine probes the upper 2 GB for free room 64 KB at a time; under
    # qemu-i386 that costs over a minute for every process it starts. With it, a second or two.
    wine32-preloader:i386
    xvfb x11-utils xdotool imagemagick
    # The Linux help checks: a small web browser that shows the help pages, and OCR to read them.
    dillo tesseract-ocr tesseract-ocr-eng
    fp-utils
    fonts-liberation fonts-dejavu-core
    python3 python3-pil
    clang libclang-rt-14-dev
    nsis zip
    dpkg-dev desktop-file-utils appstream lintian diffoscope-minimal
)

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo

# Runs a tiny static i386 Linux program (it only exits with code 0): true when this kernel, natively or
# through a registered emulator, can run 32-bit x86 code.
runs_i386() {
    local probe rc
    probe=$(mktemp "${TMPDIR:-/tmp}/morvandel-i386.XXXXXX") || return 1
    # ELF header, one loadable segment, then: mov eax, 1; xor ebx, ebx; int 0x80 (exit 0).
    printf '%b' '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
        '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00' \
        '\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' \
        '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' \
        '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' \
        '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null
    rc=$?
    rm -f "$probe"
    return "$rc"
}

binfmt=/proc/sys/fs/binfmt_misc

# Debian 12's qemu (7.2) runs the 32-bit Wine, but its threads die now and then: stack smashing in
# Wine's Unix side, descriptors gone under a thread still talking to the wineserver, stray signals,
# mostly once the sound or help paths start threads. qemu 10.0 runs the same tests clean.
qemu_least=1:10.0
# Since qemu 9.1 the emulators in qemu-user are static, and qemu-user-static only points to them.
qemu_emulator=/usr/bin/qemu-i386

i386_emulator_installed() {
    local installed
    installed=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
    dpkg --compare-versions "${installed:-0}" ge "$qemu_least"
}

# Installs qemu-user $qemu_least or newer, from the release's backports when the configured suites offer
# an older one.
install_i386_emulator() {
    local candidate codename archive from=()
    echo "setup: installing qemu-user $qemu_least or newer, which runs the 32-bit Wine on this kernel"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    candidate=$(apt-cache policy qemu-user | awk '/Candidate:/ { print $2 }')
    if dpkg --compare-versions "${candidate:-0}" lt "$qemu_least"; then
        # The backports suite of this release, from the archive its main suite comes from (named by
        # its codename or as "stable": the codename read from the archive's Release file covers both).
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
        archive=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $codename" "Component: main" \
            "Target-Of: deb" | head -n 1)
        if [ -z "$codename" ] || [ -z "$archive" ]; then
            echo "setup: no qemu-user $qemu_least or newer here, and no Debian archive for backports" >&2
            exit 1
        fi
        printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\n' "$archive" "$codename" |
            $sudo tee /etc/apt/sources.list.d/morvandel-backports.sources >/dev/null
        $sudo apt-get update -q
        from=(-t "$codename-backports")
    fi
    $sudo apt-get install -y -q --no-install-recommends "${from[@]}" qemu-user
}

# Lets the kernel run i386 programs through qemu's user-mode emulator: registers qemu-i386 with
# binfmt_misc. F: the kernel opens the emulator once, so it works inside any mount namespace or chroot,
# and goes on running that file after an upgrade replaced it; so a new emulator is registered afresh.
register_i386_emulator() {
    [ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
    [ -e "$binfmt/qemu-i386" ] && echo -1 | $sudo tee "$binfmt/qemu-i386" >/dev/null
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu_emulator"':F' |
        $sudo tee "$binfmt/register" >/dev/null
}

# The 32-bit Wine loader is an i386 program: where the kernel cannot run one, qemu runs it.
emulate_i386=
if morvandel_i386_emulated || ! runs_i386; then
    emulate_i386=yes
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    # The 32-bit Wine comes from the i386 architecture's packages.
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

news=${missing[*]}
if [ -n "$emulate_i386" ]; then
    renew=
    if ! i386_emulator_installed; then
        install_i386_emulator
        renew=yes
    fi
    if [ -n "$renew" ] || ! morvandel_i386_emulated || ! grep -qx "interpreter $qemu_emulator" "$binfmt/qemu-i386"; then
        echo "setup: this kernel cannot run 32-bit x86 programs: registering $qemu_emulator (binfmt_misc) for the 32-bit Wine"
        register_i386_emulator
        news=yes
    fi
    runs_i386 || { echo "setup: 32-bit x86 programs still do not run through qemu-i386" >&2; exit 1; }
fi

[ -n "$news" ] || echo "setup: all build and test packages are installed"

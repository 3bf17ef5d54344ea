#!/usr/bin/env bash
# Installs, with apt and only where missing, everything the builds and tests need on Debian 12:
# the native and mingw-w64 compilers, CMake, GoogleTest and Google Benchmark, Wine (with its 64-bit
# loader), a virtual X server with xdotool and ImageMagick for the end-to-end tests, the help compiler,
# fonts, the tools of the fuzz run and the installers, and Debian's packaging and checking tools. Safe to run again: it does nothing when all
# is there.
set -euo pipefail

packages=(
    cmake make g++ googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64
    xvfb x11-utils xdotool imagemagick
    fp-utils
    fonts-liberation fonts-dejavu-core
    python3 python3-pil
    clang libclang-rt-14-dev
    nsis zip
    dpkg-dev desktop-file-utils appstream lintian diffoscope-minimal
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all build and test packages are installed"
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

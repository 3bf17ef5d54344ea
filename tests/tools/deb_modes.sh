#!/usr/bin/env bash
# The Debian package's files have fixed modes whatever the builder's umask: packaging/linux/make-deb.sh
# run under umask 077 (and 002) with stand-ins for the exe and the help file; every folder and the
# launcher and the help opener (open-help) 755, every other file 644. A second or two.
# Usage: tests/tools/deb_modes.sh         Ends with the line "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
packaging=$here/../../packaging/linux
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-deb-modes.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
echo "stand-in exe" >"$scratch/morvandel.exe"
echo "stand-in help" >"$scratch/morvandel-help.chm"
version=$(dpkg-parsechangelog -l "$packaging/changelog" -SVersion) || { echo "0 passed, 1 failed"; exit 1; }

source "$here/verdicts.sh"
for mask in 077 002; do
    out=$scratch/out-$mask
    mkdir -p "$out"
    if ! (umask "$mask" && bash "$packaging/make-deb.sh" "$scratch/morvandel.exe" "$scratch/morvandel-help.chm" \
        "$version" 1700000000 "$out") >"$scratch/log" 2>&1; then
        verdict "under umask $mask: make-deb.sh builds the package" "make-deb.sh failed:" || sed 's/^/  | /' "$scratch/log"
        continue
    fi
    # "MODE NAME" of every entry that is not as it should be.
    wrong=$(dpkg-deb -c "$out"/*.deb | awk '{
        name = $6
        want = "-rw-r--r--"
        if ($1 ~ /^d/) want = "drwxr-xr-x"
        else if (name == "./usr/games/morvandel-plus" || name == "./usr/lib/morvandel-plus/open-help") want = "-rwxr-xr-x"
        if ($1 != want) print $1, name, "(not " want ")"
    }')
    entries=$(dpkg-deb -c "$out"/*.deb | wc -l)
    problems=()
    [ "$entries" -gt 10 ] || problems+=("only $entries entries")
    [ -z "$wrong" ] || mapfile -t -O ${#problems[@]} problems <<<"$wrong"
    verdict "under umask $mask: all $entries entries of the package have their fixed modes" "${problems[@]}"
done
verdicts_end

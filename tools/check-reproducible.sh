#!/usr/bin/env bash
# Builds the release files of the checked-out commit again and compares them byte for byte: the
# 64-bit and 32-bit exes, the help file, the zips, the NSIS installers and the Debian package.
#   tools/check-reproducible.sh                 two fresh clones at different paths, each built
#   tools/check-reproducible.sh --against-build one fresh clone, compared with build/win64 and
#                                               build/win32 of this checkout (tools/test.sh)
# Uncommitted changes are not in the clones. A difference is explained by diffoscope when it is
# installed (the report lands beside the clones). Ends with the line "N passed, M failed". The clones
# go to build/reproducible, or $REPRODUCIBLE_DIR: a new or empty folder, or one an earlier run made.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/fresh-folder.sh"
work=${REPRODUCIBLE_DIR:-$root/build/reproducible}
presets=(win64 win32)
commit=$(git -C "$root" rev-parse HEAD) || exit 2

# build_release CLONE: configures and builds only what is released, then packs it.
build_release() {
    local clone=$1 preset
    for preset in "${presets[@]}"; do
        (
            cd "$clone" &&
                cmake --preset "$preset" >/dev/null &&
                cmake --build --preset "$preset" -j2 --target morvandel morvandel_help_beside_exe >/dev/null &&
                (cd "build/$preset" && cpack >/dev/null) &&
                if [ "$preset" = win64 ]; then cmake --build --preset "$preset" --target deb >/dev/null; fi
        ) || { echo "check-reproducible: building $preset in $clone failed" >&2; return 1; }
    done
}

fresh_clone() {
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    git clone -q --no-checkout "$root" "$1" && git -C "$1" checkout -q --detach "$commit"
}

# The files compared, relative to a checkout: every release file of both builds.
release_files() {
    local preset
    for preset in "${presets[@]}"; do
        echo "build/$preset/ui/morvandel.exe"
        echo "build/$preset/help/morvandel-help.chm"
        (cd "$1" && ls "build/$preset/packages/"*.zip "build/$preset/packages/"*.exe "build/$preset/packages/"*.deb 2>/dev/null)
    done
}

# The work folder starts empty; one that REPRODUCIBLE_DIR names and no run of ours made is left alone.
morvandel_fresh_folder "$work" .morvandel-reproducible ||
    { echo "check-reproducible: REPRODUCIBLE_DIR names a folder of someone else's"; echo "0 passed, 1 failed"; exit 2; }
second=$work/second/clone-at-another-path
fresh_clone "$second" || exit 2
if [ "${1:-}" = --against-build ]; then
    first=$root
    [ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
        echo "check-reproducible: this checkout has uncommitted changes; its build may differ from the commit"
else
    first=$work/a
    fresh_clone "$first" || exit 2
    echo "check-reproducible: building ${commit:0:12} in $first"
    build_release "$first" || { echo "0 passed, 1 failed"; exit 1; }
fi
echo "check-reproducible: building ${commit:0:12} in $second"
build_release "$second" || { echo "0 passed, 1 failed"; exit 1; }

passed=0
failed=0
expected=9  # exe, help file, zip, installer per build, and the .deb
mapfile -t files < <(release_files "$second")
if [ "${#files[@]}" -ne "$expected" ]; then
    echo "FAIL: the clone's build made ${#files[@]} release files, not $expected: ${files[*]}"
    failed=$((failed + 1))
fi
for file in "${files[@]}"; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "PASS: $file ($(stat -c %s "$second/$file") bytes, the same)"
        passed=$((passed + 1))
        continue
    fi
    failed=$((failed + 1))
    [ -f "$first/$file" ] || { echo "FAIL: $file is missing from $first"; continue; }
    echo "FAIL: $file differs"
    if command -v diffoscope >/dev/null; then
        report=$work/$(echo "$file" | tr / _).diffoscope.txt
        diffoscope --text "$report" "$first/$file" "$second/$file" >/dev/null 2>&1
        head -n 30 "$report" | sed 's/^/  /'
        echo "  (the whole report: $report)"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

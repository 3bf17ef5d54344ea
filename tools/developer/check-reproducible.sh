#!/usr/bin/env bash
# Builds the release files of the checked-out commit again and compares them byte for byte: the
# 64-bit and 32-bit exes, the help file, the zips, the NSIS installers, the Debian package and the
# web page's zip.
#   tools/developer/check-reproducible.sh                 two fresh clones at different paths, each built
#   tools/developer/check-reproducible.sh --against-build one fresh clone, compared with build/win64,
#                                                         build/win32 and build/web of this checkout
#                                                         (tools/test.sh)
# Uncommitted changes are not in the clones. The comparison is tests/release/test_reproducible.py, one
# case a file; further arguments go to its pytest run (tools/test.sh adds --junitxml=FILE). The clones
# go to build/reproducible, or $REPRODUCIBLE_DIR: a new or empty folder, or one an earlier run made.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tools/developer/fresh-folder.sh"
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
    (cd "$clone" && cmake --preset web >/dev/null && cmake --build --preset web -j2 >/dev/null) ||
        { echo "check-reproducible: building the web page in $clone failed" >&2; return 1; }
}

fresh_clone() {
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    git clone -q --no-checkout "$root" "$1" && git -C "$1" checkout -q --detach "$commit"
}

# The work folder starts empty; one that REPRODUCIBLE_DIR names and no run of ours made is left alone.
morvandel_fresh_folder "$work" .morvandel-reproducible ||
    { echo "check-reproducible: REPRODUCIBLE_DIR names a folder of someone else's"; exit 2; }
second=$work/second/clone-at-another-path
fresh_clone "$second" || exit 2
if [ "${1:-}" = --against-build ]; then
    shift
    first=$root
    [ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
        echo "check-reproducible: this checkout has uncommitted changes; its build may differ from the commit"
else
    first=$work/a
    fresh_clone "$first" || exit 2
    echo "check-reproducible: building ${commit:0:12} in $first"
    build_release "$first" || exit 1
fi
echo "check-reproducible: building ${commit:0:12} in $second"
build_release "$second" || exit 1

# The comparison, one case a release file (pytest); the arguments after the mode go to pytest.
REPRODUCIBLE_FIRST=$first REPRODUCIBLE_SECOND=$second REPRODUCIBLE_REPORTS=$work \
    exec /usr/bin/python3 -m pytest -p no:cacheprovider "$root/tests/release" "$@"

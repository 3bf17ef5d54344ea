#!/usr/bin/env bash
# Scripts empty only folders of their own: morvandel_fresh_folder (tools/wine/env.sh) on each kind of
# folder, and tests/e2e/run_all.sh (E2E_RESULTS) and tools/check-reproducible.sh (REPRODUCIBLE_DIR)
# given a folder of someone else's. Xvfb and cmake are stand-ins that fail at once, so a script that
# wrongly went on would stop before it ran anything. A few seconds.
# Usage: tests/tools/own_folders.sh       Ends with the line "N passed, M failed".
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-own-folders.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/root/build"
for tool in Xvfb cmake; do printf '#!/bin/sh\necho "stand-in %s: not run" >&2\nexit 1\n' "$tool" >"$scratch/bin/$tool"; done
chmod +x "$scratch/bin"/*

source "$here/verdicts.sh"

# A folder of someone else's: a file in it that must stay.
precious() { mkdir -p "$1" && echo keep >"$1/notes.txt"; }

# name | how the folder is before (missing, empty, ours: holds the mark and a file, theirs: a file and
# no mark, build: inside the project's build folder, file: not a folder) | kept (yes: refused and
# left as it was; no: now empty but for the mark)
CASES=(
    "a new folder is made, with the mark|missing|no"
    "an empty folder is taken|empty|no"
    "a folder with the mark is emptied|ours|no"
    "a folder inside the build folder is emptied|build|no"
    "a folder of someone else's is left as it is|theirs|yes"
    "a file is left as it is|file|yes"
)
for row in "${CASES[@]}"; do
    IFS='|' read -r name before kept <<<"$row"
    dir=$scratch/case-$RANDOM
    case $before in
        empty) mkdir -p "$dir" ;;
        ours) precious "$dir" && : >"$dir/.mark" ;;
        build) dir=$scratch/root/build/results && precious "$dir" ;;
        theirs) precious "$dir" ;;
        file) echo keep >"$dir" ;;
    esac
    problems=()
    code=0
    (MORVANDEL_ROOT=$scratch/root && source "$root/tools/wine/env.sh" && morvandel_fresh_folder "$dir" .mark) \
        2>"$scratch/err" || code=$?
    if [ "$kept" = yes ]; then
        [ "$code" != 0 ] || problems+=("it did not refuse")
        [ "$(cat "$dir/notes.txt" 2>/dev/null || cat "$dir")" = keep ] || problems+=("the contents are gone")
        [ -s "$scratch/err" ] || problems+=("it did not say why")
    else
        [ "$code" = 0 ] || problems+=("refused: $(cat "$scratch/err")")
        [ "$(ls -A "$dir" 2>/dev/null)" = .mark ] || problems+=("the folder holds: $(ls -A "$dir" 2>/dev/null | tr '\n' ' ')")
    fi
    verdict "morvandel_fresh_folder: $name" "${problems[@]}"
done

# script_leaves NAME VARIABLE COMMAND...: the script, given a folder of someone else's in VARIABLE,
# refuses, says so and leaves the folder as it was.
script_leaves() {
    local name=$1 variable=$2 dir=$scratch/theirs-$RANDOM code=0 problems=()
    shift 2
    precious "$dir"
    env PATH="$scratch/bin:$PATH" "$variable=$dir" "$@" >"$scratch/out" 2>&1 || code=$?
    [ "$code" != 0 ] || problems+=("exit code 0")
    [ "$(cat "$dir/notes.txt" 2>/dev/null)" = keep ] || problems+=("the folder's file is gone")
    grep -q "names a folder of someone else's" "$scratch/out" || problems+=("it does not say so: $(tail -n 3 "$scratch/out" | tr '\n' ' ')")
    verdict "$name leaves a folder of someone else's in $variable alone" "${problems[@]}"
}
script_leaves run_all.sh E2E_RESULTS bash "$root/tests/e2e/run_all.sh" "$root/README.md"
script_leaves check-reproducible.sh REPRODUCIBLE_DIR bash "$root/tools/check-reproducible.sh"

verdicts_end

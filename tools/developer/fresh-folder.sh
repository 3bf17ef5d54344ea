# shellcheck shell=bash
# Folders that a variable can name (E2E_RESULTS, REPRODUCIBLE_DIR), emptied only when a run of ours
# made them. Source this file.
MORVANDEL_ROOT=${MORVANDEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}

# morvandel_fresh_folder DIR MARK: makes DIR an empty folder for a new run, holding the file MARK (the
# sign that a run of ours made it). A folder already there is removed only when it is ours: inside the
# project's build folder, or carrying MARK, or empty. Any other is left as it is: status 1, and the
# reason on stderr. For the folders that a variable can name (E2E_RESULTS, REPRODUCIBLE_DIR).
morvandel_fresh_folder() {
    local dir=$1 mark=$2 real build
    if [ -e "$dir" ] || [ -L "$dir" ]; then
        [ -d "$dir" ] && [ ! -L "$dir" ] || { echo "$dir is not a folder: left as it is" >&2; return 1; }
        real=$(cd "$dir" && pwd -P)
        build=$(cd "$MORVANDEL_ROOT" && mkdir -p build && cd build && pwd -P)
        if [[ $real != "$build"/* ]] && [ ! -e "$dir/$mark" ] && [ -n "$(ls -A "$dir")" ]; then
            echo "$dir holds files and no $mark, so no run of ours made it: left as it is (name a new or empty folder)" >&2
            return 1
        fi
        rm -rf "$dir"
    fi
    mkdir -p "$dir" && : >"$dir/$mark"
}

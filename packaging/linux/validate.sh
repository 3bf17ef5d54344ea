#!/usr/bin/env bash
# Checks the Debian package with Debian's own tools: the menu entry (desktop-file-validate), the
# AppStream metadata (appstreamcli, without the network) and the whole package (lintian: no errors,
# no warnings). Ends with the line "N passed, M failed".
#   validate.sh morvandel-plus_VERSION_amd64.deb
set -uo pipefail
deb=${1:-}
[ -f "$deb" ] || { echo "usage: validate.sh path/to/morvandel-plus_VERSION_amd64.deb" >&2; exit 2; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
passed=0
failed=0

check() {  # check NAME COMMAND...: one tool's verdict, with its output when it objects
    local output
    if output=$("${@:2}" 2>&1); then
        passed=$((passed + 1))
        echo "PASS: $1"
    else
        failed=$((failed + 1))
        echo "FAIL: $1"
        echo "$output" | sed 's/^/  /'
    fi
}

dpkg-deb -x "$deb" "$tree" || { echo "0 passed, 1 failed"; exit 1; }
desktop=("$tree"/usr/share/applications/*.desktop)
metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
check "one menu entry, one AppStream file" test ${#desktop[@]} -eq 1 -a -f "${desktop[0]}" -a ${#metainfo[@]} -eq 1 -a -f "${metainfo[0]}"
check "desktop-file-validate ${desktop[0]##*/}" desktop-file-validate "${desktop[0]}"
check "appstreamcli validate ${metainfo[0]##*/}" appstreamcli validate --no-net --pedantic "${metainfo[0]}"
# lintian warns that it runs as root; its verdict is in the exit code and the tags it prints.
lint() { lintian --fail-on error,warning --pedantic "$1" 2>&1 | grep -v 'running with root privileges'; return "${PIPESTATUS[0]}"; }
check "lintian ${deb##*/}" lint "$deb"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The end-to-end layer against a built exe (64-bit or 32-bit), on a private display of its own:
#     tests/e2e/run_all.sh build/win64/ui/morvandel.exe [PYTEST OPTIONS...]
# pytest runs it (tests/e2e/test_*.py); screenshots go to build/e2e-results ($E2E_RESULTS: a new or
# empty folder, or one an earlier run made). See docs/testing-e2e.md.
[ $# -ge 1 ] || { echo "usage: $0 path/to/morvandel.exe [pytest options...]" >&2; exit 2; }
cd "$(dirname "${BASH_SOURCE[0]}")/../.." && exe=$(cd - >/dev/null && realpath -- "$1") || exit 2
shift
exec /usr/bin/python3 -m pytest -p no:cacheprovider -rfEs tests/e2e --exe "$exe" "$@"

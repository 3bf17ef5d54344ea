# shellcheck shell=bash
# Every helper for running the Windows build under Wine, for the scripts that use them all. Source this
# file; a script that needs one job sources that part alone.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"    # the loaders, the prefix and its wineserver
source "$(dirname "${BASH_SOURCE[0]}")/binfmt.sh"  # the handlers that run i386 programs
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"    # morvandel_wait_until and the wait scale
source "$(dirname "${BASH_SOURCE[0]}")/display.sh" # a private Xvfb

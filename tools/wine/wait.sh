# shellcheck shell=bash
# The one wait of every script, and the scale that stretches its limits for a program that runs under
# an emulator. Source this file.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"   # morvandel_pe_bits
source "$(dirname "${BASH_SOURCE[0]}")/binfmt.sh" # morvandel_i386_emulated

# morvandel_wait_scale PROGRAM: how many times longer than for the 64-bit build a test's waits may be for
# that program: a 32-bit one runs under qemu-i386 where binfmt_misc hands i386 programs to it (a kernel
# without 32-bit support). $MORVANDEL_WAIT_SCALE wins.
morvandel_wait_scale() {
    if [ -n "${MORVANDEL_WAIT_SCALE:-}" ]; then
        echo "$MORVANDEL_WAIT_SCALE"
    elif [ "$(morvandel_pe_bits "$1")" = 32 ] && morvandel_i386_emulated; then
        echo 10
    else
        echo 1
    fi
}

# morvandel_scaled SECONDS: a limit stretched by the wait scale of the program under test
# ($MORVANDEL_WAIT_SCALE, 1 when unset; e2e_begin sets it from the exe, see morvandel_wait_scale).
morvandel_scaled() { awk -v t="$1" -v k="${MORVANDEL_WAIT_SCALE:-1}" 'BEGIN { print t * k }'; }

# morvandel_wait_until SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds (status 0, then 0),
# at most SECONDS stretched by the wait scale (then 1, the caller fails with its own message). The
# command runs at least once and once more after the last pause; between tries it pauses
# $MORVANDEL_WAIT_INTERVAL seconds (0.1). Every wait of the scripts goes through here: a wait whose
# sign can also show that waiting is pointless (the program ended) lets COMMAND succeed on either and
# tells them apart afterwards.
morvandel_wait_until() {
    local limit start
    limit=$(awk -v t="$1" -v k="${MORVANDEL_WAIT_SCALE:-1}" 'BEGIN { printf "%d", t * k * 1000000 }')
    shift
    start=${EPOCHREALTIME//[!0-9]/}
    until "$@"; do
        ((${EPOCHREALTIME//[!0-9]/} - start > limit)) && return 1
        sleep "${MORVANDEL_WAIT_INTERVAL:-0.1}"
    done
}

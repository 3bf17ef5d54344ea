# shellcheck shell=bash
# The one wait of every script, its limit stretched by $MORVANDEL_WAIT_SCALE for a program that runs
# under an emulator (the driver's wait.py is the same for the Python side). Source this file.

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

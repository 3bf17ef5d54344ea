"""The one wait of every script, morvandel_wait_until (tools/wine/wait.sh): it gives up after its limit
times the wait scale, not before and not much later; it stops at the first try that succeeds; its
command runs in the calling shell (a wait's reading stays for the caller). About 6 seconds."""

import pytest

# Times the wait in the shell itself, and counts the tries there.
WAIT = """
source tools/wine/wait.sh
TRIES=0
try() { TRIES=$((TRIES + 1)); [ "$TRIES" -ge "$1" ]; } # succeeds on try N
never() { TRIES=$((TRIES + 1)); false; }
start=$EPOCHREALTIME
MORVANDEL_WAIT_SCALE=$1 morvandel_wait_until $2 $3 $4
echo "$? $TRIES $start $EPOCHREALTIME"
"""

# scale | limit (s) | command | status | tries (None: any) | seconds (from, to)
CASES = {
    "succeeds at once": (1, 5, "try 1", 0, 1, (0, 0.5)),
    "succeeds on the third try": (1, 5, "try 3", 0, 3, (0.15, 0.8)),
    "gives up after its limit": (1, 1, "never", 1, None, (1.0, 2.0)),
    "the limit stretched by the scale": (3, 1, "never", 1, None, (3.0, 4.0)),
    "a scale below one shortens it": (0.25, 4, "never", 1, None, (1.0, 2.0)),
}


@pytest.mark.parametrize("case", CASES)
def test_wait_until(bash, case):
    scale, limit, command, want_status, want_tries, (shortest, longest) = CASES[case]
    ran = bash(WAIT, scale, limit, *command.split(), "")
    status, tries, start, end = ran.stdout.split()
    took = float(end) - float(start)
    assert int(status) == want_status
    assert want_tries is None or int(tries) == want_tries, "tries are counted in the caller's shell"
    assert shortest <= took <= longest, f"took {took:.2f}s"

"""The one wait of the driver and the tests: try until a sign shows, at most a limit stretched by the
wait scale of the program under test."""
import os
import time


def scale_from_environment():
    value = os.environ.get("MORVANDEL_WAIT_SCALE")
    return float(value) if value else None


def until(seconds, sign, scale=1.0, interval=0.1):
    """Calls SIGN until it returns something true, then returns that; None once SECONDS times SCALE
    have passed. SIGN runs at least once, and once more after the last pause."""
    deadline = time.monotonic() + seconds * scale
    while True:
        value = sign()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


def wait_for(sign, what, seconds=5.0, scale=1.0, interval=0.05):
    """Like `until`, but a sign that never shows is a failure naming WHAT and the last value seen."""
    seen = []

    def watched():
        seen[:] = [sign()]
        return seen[0]

    value = until(seconds, watched, scale, interval)
    if not value:
        raise AssertionError(f"waited {seconds * scale:.1f}s for {what}; last seen: {seen[0]!r}")
    return value

"""Runs the test layers of tools/test.sh and counts them from their JUnit files, the one format every
layer reports in: CTest's (--output-junit) and pytest's (--junitxml).

    layers.py [--logs DIR] ctest NAME [WRAPPER...] -- CTEST-ARGUMENTS...
    layers.py [--logs DIR] pytest NAME PYTEST-ARGUMENTS...
    layers.py [--logs DIR] junit NAME COMMAND...      (a script that hands --junitxml=FILE to its pytest)
    layers.py [--logs DIR] total NAME...

A run keeps the layer's output (NAME.log), its JUnit file (NAME.junit.xml) and its exit code
(NAME.rc) in DIR (build/test-logs), and prints its count. `total` prints the count of every layer
named, and of any other that ran, and the line "test: N passed, M failed", and fails when anything
failed. A layer counts as
failed when it did not run or wrote no JUnit file, ran no test, skipped one (a check that does not run
fails), or exited non-zero with no test failed (a crash).
"""

import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def run(command, log, rc):
    """Runs the command with its output shown and kept in LOG; its exit code goes to RC."""
    with open(log, "wb") as kept:
        try:
            process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        except OSError as error:
            print(f"cannot run {command[0]}: {error}")
            rc.write_text("127\n")
            return
        for line in process.stdout:
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
            kept.write(line)
    rc.write_text(f"{process.wait()}\n")


def count(logs, name):
    """(passed, failed, [reasons]) of the layer NAME."""
    junit, rc_file = logs / f"{name}.junit.xml", logs / f"{name}.rc"
    rc = int(rc_file.read_text()) if rc_file.exists() else None
    if not junit.exists():
        return 0, 1, ["did not run" if rc is None else f"exit code {rc} and no JUnit file"]
    try:
        cases = list(ET.parse(junit).getroot().iter("testcase"))
    except ET.ParseError as error:
        return 0, 1, [f"unreadable JUnit file {junit}: {error}"]
    failed = [c for c in cases if c.find("failure") is not None or c.find("error") is not None]
    skipped = [c for c in cases if c not in failed and c.find("skipped") is not None]
    reasons = [f"failed: {c.get('name')}" for c in failed]
    reasons += [f"skipped, so it failed: {c.get('name')} ({c.find('skipped').get('message')})" for c in skipped]
    bad = len(failed) + len(skipped)
    if not cases:
        reasons.append("ran no test")
        bad += 1
    elif rc and not bad:
        reasons.append(f"exit code {rc} with no test failed")
        bad += 1
    return len(cases) - len(failed) - len(skipped), bad, reasons


def report(logs, name):
    passed, failed, reasons = count(logs, name)
    for reason in reasons:
        print(f"FAILED: {name}: {reason}")
    print(f"== {name}: {passed} passed, {failed} failed", flush=True)
    return passed, failed


def main(args):
    logs = Path("build/test-logs")
    if args[:1] == ["--logs"]:
        logs, args = Path(args[1]), args[2:]
    kind, names = args[0], args[1:]
    logs.mkdir(parents=True, exist_ok=True)
    if kind == "total":
        ran = [rc.name[:-len(".rc")] for rc in sorted(logs.glob("*.rc"))]
        counts = [report(logs, name) for name in names + [name for name in ran if name not in names]]
        failed = sum(f for _, f in counts)
        print(f"test: {sum(p for p, _ in counts)} passed, {failed} failed")
        return 1 if failed else 0
    name, rest = names[0], names[1:]
    junit = (logs / f"{name}.junit.xml").resolve()  # absolute: CTest takes a relative one from its build folder
    log, rc = logs / f"{name}.log", logs / f"{name}.rc"
    junit.unlink(missing_ok=True)
    rc.unlink(missing_ok=True)
    print(f"== {name}", flush=True)
    if kind == "ctest":
        split = rest.index("--")
        run(rest[:split] + ["ctest"] + rest[split + 1:] + ["--no-tests=error", "--output-junit", str(junit)], log, rc)
    elif kind in ("pytest", "junit"):
        pytest = [sys.executable, "-m", "pytest", "-p", "no:cacheprovider", "-rfEs"] if kind == "pytest" else []
        run(pytest + rest + [f"--junitxml={junit}"], log, rc)
    else:
        sys.exit(f"layers.py: no layer kind {kind!r}")
    return 1 if report(logs, name)[1] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

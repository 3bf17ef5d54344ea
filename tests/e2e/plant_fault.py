#!/usr/bin/python3
"""Plants one fault in a scratch copy of the source, builds the game's exe there and runs the
end-to-end tests that guard against it on that exe; they must fail. Usage:

    /usr/bin/python3 tests/e2e/plant_fault.py FAULT [SCRATCH] [--preset win32] [PYTEST OPTIONS...]

FAULT: x-not-handed-over (the X painted before the computer's pause, but the wait of no time on the
message queue that hands it to the X server left out), x-not-painted-at-once (the X shown but not
painted before the pause), minimise-cue-missing (the game flow's minimise press without its cue: the
window, which only reports the press, must not make up for it). SCRATCH defaults to build/planted/FAULT. Prints
the tests' failures; exit status 0 when they failed as they must.
"""
import argparse
import os
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Each fault: the tests (a -k expression) that must fail, and the plant: one edit of a source file
# (file, the text there, its replacement).
FAULTS = {
    "x-not-handed-over": ("late_x", ("ui/win32_seam.cpp",
                                     "        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);\n", "")),
    "x-not-painted-at-once": ("late_x", ("game/turn.cpp", "            seam.paintXNow(cell);", "")),
    "minimise-cue-missing": ("minimise", ("game/window.cpp", "    seam.playCue(Cue::Minimise);\n", "")),
}

parser = argparse.ArgumentParser(usage=__doc__)
parser.add_argument("fault", choices=sorted(FAULTS))
parser.add_argument("scratch", nargs="?")
parser.add_argument("--preset", default="win64", choices=("win64", "win32"))
options, pytest_options = parser.parse_known_args()
tests, (path, old, new) = FAULTS[options.fault]
scratch = os.path.abspath(options.scratch or os.path.join(ROOT, "build", "planted", options.fault))
source = os.path.join(scratch, "source")

# The tree as it is now (uncommitted edits too), without its builds.
shutil.rmtree(scratch, ignore_errors=True)
shutil.copytree(ROOT, source, ignore=shutil.ignore_patterns("build", ".git"))
with open(os.path.join(source, path)) as f:
    text = f.read()
assert text.count(old) == 1, (path, old)
with open(os.path.join(source, path), "w") as f:
    f.write(text.replace(old, new))
for step in (["cmake", "--preset", options.preset], ["cmake", "--build", "--preset", options.preset, "-j2",
                                                     "--target", "morvandel"]):
    subprocess.run(step, cwd=source, stdout=subprocess.DEVNULL, check=True)

exe = os.path.join(source, "build", options.preset, "ui", "morvandel.exe")
done = subprocess.run(["bash", "tests/e2e/run_all.sh", exe, "-q", "-k", tests, *pytest_options], cwd=ROOT,
                      env=dict(os.environ, E2E_RESULTS=os.path.join(scratch, "results")), stdout=subprocess.PIPE,
                      text=True)
print(f"== {options.fault}: pytest exit {done.returncode}")
print("\n".join(l for l in done.stdout.splitlines() if l.startswith(("FAILED", "E   ")) or " passed" in l
                or " failed" in l)[:3000])
sys.exit(0 if done.returncode == 1 and " failed" in done.stdout else 1)

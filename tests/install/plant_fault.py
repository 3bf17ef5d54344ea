#!/usr/bin/python3
"""Plants one fault of the install and test paths (install-linux.sh, the launcher, setup.sh, the test
run's servers) back in a scratch copy of the tree and runs the tests that guard against it there;
they must fail. Usage:

    /usr/bin/python3 tests/install/plant_fault.py FAULT|all [SCRATCH]

SCRATCH defaults to build/planted/FAULT. Prints each fault's failures; exit status 0 when every fault
planted made its tests fail.
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
INSTALL = "tools/player/install-linux.sh"
LAUNCHER = "packaging/linux/morvandel-plus.sh"
SETUP = "tools/setup.sh"
SERVICES = "tools/drive/morvandel_drive/services.py"

# An older sweep: it trusts the folder a registry file names, if this user owns it.
TRUSTING_SWEEP = '''def _dead_run_folder(entry):
    with open(entry) as f:
        folder = f.read().strip()
    if folder and os.path.isdir(folder) and os.stat(folder).st_uid == os.getuid():
        return folder, os.open(entry, os.O_RDONLY)
    return None, None


def sweep('''

# Each fault: the tests (a path and a -k expression) that must fail, and the plant: edits of one file
# (the text there, its replacement; a pattern when the text is a compiled expression).
FAULTS = {
    "list-trusted": ("tests/install/test_install_linux.py", "list_line", INSTALL,
                     [('        if [ -n "${WHY[i]}" ]; then', "        if false; then")]),
    "package-files-removed": ("tests/install/test_install_linux.py", "packages", INSTALL,
                              [("""    [ -z "${owned[$file]:-}" ] || WHY[i]="a package's (dpkg -S names its owner)"\n""", "")]),
    "no-lock": ("tests/install/test_install_linux.py", "second_run", INSTALL, [("    if ! flock -n 7; then", "    if false; then")]),
    "tab-in-prefix": ("tests/install/test_install_linux.py", "no_menu_entry", INSTALL, [("    *[[:cntrl:]]*)", "    *$'\\n'*)")]),
    "launcher-any-folder": ("tests/install/test_wine_prefix.py", "players_own", LAUNCHER,
                            [('if [ -L "$data" ] || { [ -e "$data" ] && { [ ! -d "$data" ] || [ ! -O "$data" ]; }; }; then',
                              "if false; then")]),
    "launcher-follows-links": ("tests/install/test_wine_prefix.py", "players_own", LAUNCHER,
                               [('    fresh=$(mktemp "$1.XXXXXX")\n    mv -fT "$fresh" "$1"', '    : >"$1"')]),
    "display-without-cookie": ("tests/e2e/test_private_servers.py", "cookie", SERVICES,
                               [('"-nolisten", "tcp", "-auth", cookie]', '"-nolisten", "tcp"]')]),
    "cleanup-trusts-registry": ("tests/e2e/test_private_servers.py", "dead_runs", SERVICES,
                                [(re.compile(r"def _dead_run_folder\(entry\):.*?\ndef sweep\(", re.S), TRUSTING_SWEEP)]),
    "relative-tmpdir": ("tests/e2e/test_private_servers.py", "relative_tmpdir", SERVICES,
                        [('self.environment = {"TMPDIR": os.path.abspath(os.environ["TMPDIR"])} if os.environ.get("TMPDIR") else {}',
                          "self.environment = {}"),
                         ('base = os.path.abspath(os.environ.get("TMPDIR") or "/tmp")', 'base = os.environ.get("TMPDIR") or "/tmp"')]),
    "undo-leaves-i386": ("tests/setup", "i386 or dpkg", SETUP,
                         [(re.compile(r'"dpkg-query -W -f=.*--remove-architecture i386"'), '"sudo dpkg --remove-architecture i386"')]),
    "lock-planted": ("tests/setup/test_setup_lock.py", "plant", SETUP,
                     [('[ "$folder_owner" = 0 ] && ((!(8#$folder_mode & 8#022))) ||', "true ||"),
                      ("""[ -f "$lock_file" ] && [ ! -L "$lock_file" ] && [ "$(stat -c '%u %a' -- "$lock_file")" = "0 600" ] ||""", "true ||")]),
    "backports-conflict": ("tests/setup/test_setup_decisions.py", "owner", SETUP,
                           [('[ ! -f "$backports_file" ] || OWNERS_BACKPORTS=$(owners_backports | head -n 1)', ":")]),
}


def plant(fault, scratch):
    tests, expression, path, edits = FAULTS[fault]
    source = os.path.join(scratch, "source")
    # The tree as it is now (uncommitted edits too), without its builds.
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(ROOT, source, ignore=shutil.ignore_patterns("build", ".git"))
    with open(os.path.join(source, path)) as f:
        text = f.read()
    for old, new in edits:
        if isinstance(old, re.Pattern):
            assert len(old.findall(text)) == 1, (path, old.pattern)
            text = old.sub(lambda _: new, text)
        else:
            assert text.count(old) == 1, (path, old)
            text = text.replace(old, new)
    with open(os.path.join(source, path), "w") as f:
        f.write(text)
    done = subprocess.run(["/usr/bin/python3", "-m", "pytest", "-q", "-p", "no:cacheprovider", tests, "-k", expression],
                          cwd=source, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failed = done.returncode == 1 and " failed" in done.stdout
    print(f"== {fault}: pytest exit {done.returncode}, {'failed as it must' if failed else 'NOT FAILED'}")
    print("\n".join(line for line in done.stdout.splitlines() if line.startswith("FAILED") or " passed" in line
                    or " failed" in line)[:3000], flush=True)
    return failed


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in [*FAULTS, "all"]:
        sys.exit(__doc__ + "FAULT: " + ", ".join(FAULTS))
    chosen = list(FAULTS) if sys.argv[1] == "all" else [sys.argv[1]]
    results = [plant(fault, sys.argv[2] if len(sys.argv) > 2 and len(chosen) == 1 else
                     os.path.join(ROOT, "build", "planted", fault)) for fault in chosen]
    sys.exit(0 if all(results) else 1)

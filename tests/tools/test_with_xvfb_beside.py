"""Two runs of tools/wine/with-xvfb.sh side by side in one Wine prefix: the one that ends first leaves
the prefix's wineserver alone, so the other's Wine program goes on running and its next one starts.
About ten seconds."""

import subprocess

from morvandel_drive.wait import until

# The first run: starts a Wine program that lasts (ping for some 60 s), says so, waits until the second
# run has ended, then writes whether the wineserver it used and that program still run, and whether a
# new program starts. $1: the scratch folder, the current folder of the run and of its Wine program,
# which shows it has started by a file of its own there (a ping left by an earlier run, or by a run
# beside this test, would not).
FIRST = r"""
source tools/wine/wine.sh
export WINEDEBUG=-all
said() { echo "$1" >"$scratch/first"; exit 0; }
appears() { timeout "$1" bash -c 'until [ -e "$1" ]; do sleep 0.1; done' bash "$2"; } # SECONDS FILE
scratch=$1
cd "$scratch" || said "no scratch folder"
wine=$(morvandel_wine64) || said "no wine64 loader"
"$wine" cmd /c "echo.>running & ping -n 60 127.0.0.1 >nul" </dev/null >/dev/null 2>&1 &
lasting=$!
appears 60 running || said "no Wine program started"
server=$(morvandel_wineserver_pid) || said "no wineserver runs for the prefix"
touch started
appears 120 second-ended || said "the second run did not end"
[ "$(morvandel_wineserver_pid)" = "$server" ] || said "the wineserver $server of the first run was stopped by the second run"
# Still running, not only not yet waited for (a zombie passes kill -0).
[ "$(awk '{ print $3 }' "/proc/$lasting/stat" 2>/dev/null)" != Z ] && kill -0 "$lasting" 2>/dev/null ||
    said "the Wine program of the first run was ended with the second run"
code=0
"$wine" cmd /c exit 7 </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 7 ] || said "a new Wine program of the first run ended with $code, not 7"
said ok
"""


def test_a_second_run_beside_the_first_leaves_the_first_runs_wine_programs(root, tmp_path):
    with_xvfb = ["bash", root / "tools" / "wine" / "with-xvfb.sh"]
    first = subprocess.Popen([*with_xvfb, "bash", "-c", FIRST, "bash", tmp_path], cwd=root)
    try:
        started = tmp_path / "started"
        until(90, lambda: started.exists() or first.poll() is not None)
        if started.exists():
            wine64 = subprocess.run(["bash", "-c", "source tools/wine/wine.sh && morvandel_wine64"], cwd=root,
                                    capture_output=True, text=True, check=True).stdout.strip()
            subprocess.run([*with_xvfb, wine64, "cmd", "/c", "exit", "0"], cwd=root, capture_output=True,
                           stdin=subprocess.DEVNULL)
        (tmp_path / "second-ended").touch()
        first.wait(timeout=180)
    finally:
        if first.poll() is None:
            first.kill()
    said = (tmp_path / "first").read_text().strip() if (tmp_path / "first").exists() else "the first run said nothing"
    assert said == "ok"

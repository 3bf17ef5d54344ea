"""tools/play.sh web from a scratch clone, with stand-ins for setup, CMake and the headless player: the
built site is served on 127.0.0.1 only, the player (or the browser) is given its address, and the
server is gone when the script ends.

Run: /usr/bin/python3 -m pytest -q tests/page
"""
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
PAGE = "<!DOCTYPE html><title>the built page</title>\n"
# Fetches the address it is given, notes what listens on its port, and writes both where the test reads.
VISITOR = r"""import json, os, subprocess, sys, urllib.parse, urllib.request
url = sys.argv[1]
port = urllib.parse.urlsplit(url).port
listening = subprocess.run(["ss", "-ltnpH", f"sport = :{port}"], capture_output=True, text=True).stdout.split()
page = urllib.request.urlopen(url, timeout=10).read().decode()
json.dump({"argv": sys.argv[1:], "page": page, "listening": listening}, open(os.environ["VISITS"], "w"))
"""


def program(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


@pytest.fixture
def clone(tmp_path):
    """The play scripts in a scratch clone; setup does nothing, and CMake's build writes the page."""
    clone = tmp_path / "clone"
    for name in ("tools/play.sh", "tools/player/play-web.sh"):
        (clone / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(ROOT / name, clone / name)
    program(clone / "tools/setup.sh", "exit 0\n")
    program(clone / "tools/player/play_web.py", VISITOR)
    program(tmp_path / "bin/cmake", f"""#!/bin/sh
[ "$1" = --build ] && mkdir -p build/web/site && printf '%s' '{PAGE}' >build/web/site/index.html
exit 0
""")
    program(tmp_path / "bin/xdg-open", "#!/bin/sh\nexec /usr/bin/python3 \"$BROWSER_VISITOR\" \"$@\"\n")
    (tmp_path / "visitor.py").write_text(VISITOR)
    return clone


def environment(tmp_path, **more):
    env = {"HOME": str(tmp_path), "PATH": f"{tmp_path / 'bin'}:/usr/bin:/bin", "LC_ALL": "C.UTF-8",
           "VISITS": str(tmp_path / "visits.json"), "BROWSER_VISITOR": str(tmp_path / "visitor.py")}
    env.update(more)
    return env


def answers(url):
    host, port = url.split("//")[1].rstrip("/").split(":")
    with socket.socket() as s:
        return s.connect_ex((host, int(port))) == 0


def stop_left_server(visit):
    """A server that a faulty script left running is stopped here, by its process id."""
    pids = [int(p) for p in re.findall(r"pid=(\d+)", " ".join(visit["listening"]))]
    for pid in pids:
        os.kill(pid, signal.SIGTERM)


def check_visit(tmp_path):
    visit = json.loads((tmp_path / "visits.json").read_text())
    url = visit["argv"][0]
    assert url.startswith("http://127.0.0.1:") and url.endswith("/"), url
    assert visit["page"] == PAGE
    port = url.rstrip("/").rsplit(":", 1)[1]
    assert f"127.0.0.1:{port}" in visit["listening"], f"the server listens on {visit['listening']}"
    return visit


def test_without_a_display_the_headless_player_gets_the_served_page(clone, tmp_path):
    done = subprocess.run(["bash", str(clone / "tools/play.sh"), "web"], env=environment(tmp_path), cwd=clone,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stdout + done.stderr
    visit = json.loads((tmp_path / "visits.json").read_text())
    try:
        check_visit(tmp_path)
        assert visit["argv"][1] == str(clone / "build/play-screenshots/web")
        assert not answers(visit["argv"][0]), "the server still runs after the script ended"
    finally:
        if answers(visit["argv"][0]):
            stop_left_server(visit)


def test_with_a_display_the_browser_gets_it_and_ctrl_c_stops_the_server(clone, tmp_path):
    script = subprocess.Popen(["bash", str(clone / "tools/play.sh"), "web"], env=environment(tmp_path, DISPLAY=":9"),
                              cwd=clone, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, start_new_session=True)
    try:
        deadline = time.time() + 60
        while not (tmp_path / "visits.json").exists() and script.poll() is None and time.time() < deadline:
            time.sleep(0.1)
        assert script.poll() is None, "the script ended without waiting: " + script.stdout.read()
        url = check_visit(tmp_path)["argv"][0]
        assert answers(url), "the page is no longer served while the script waits"
    finally:
        os.killpg(script.pid, signal.SIGINT)  # Ctrl+C in the player's terminal
        script.wait(timeout=30)
    visit = json.loads((tmp_path / "visits.json").read_text())
    if answers(url):
        stop_left_server(visit)
        pytest.fail("the server still runs after Ctrl+C")

"""test_deb_package.py installs on the machine itself: apt-get may not remove another package to make room
(--no-remove), and two runs side by side cannot both install and purge: a claim that only one can
hold. Checked with stand-ins for apt-get and dpkg-query that log their calls (the install takes two
seconds and leaves the package not installed, so nothing after it runs)."""
import os
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
pytestmark = pytest.mark.only_64

STAND_INS = {
    "apt-get": '#!/bin/sh\necho "$*" >>"$STAND_IN_LOG"\nsleep 2\nexit 1\n',
    "dpkg-query": "#!/bin/sh\nexit 1\n",  # nothing installed
}


def test_one_run_at_a_time_installs_the_package_with_no_remove(tmp_path):
    bin_dir, build = tmp_path / "bin", tmp_path / "build"
    bin_dir.mkdir()
    for name, text in STAND_INS.items():
        (bin_dir / name).write_text(text)
        (bin_dir / name).chmod(0o755)
    (build / "ui").mkdir(parents=True)
    (build / "packages").mkdir()
    (build / "ui" / "morvandel.exe").write_bytes(b"MZ")
    (build / "packages" / "morvandel-plus_1.0.0_amd64.deb").write_bytes(b"!<arch>\n")
    log = tmp_path / "apt.log"
    runs = [subprocess.Popen([sys.executable, "-m", "pytest", "-p", "no:cacheprovider", "-rfE", "--tb=line",
                              os.path.join(HERE, "test_deb_package.py"), "-k", "apt_get_installs",
                              "--exe", str(build / "ui" / "morvandel.exe"), "--results", str(tmp_path / f"results{n}")],
                             env=dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", STAND_IN_LOG=str(log),
                                      DEB_PACKAGE_CLAIM_FILE=str(tmp_path / "claim")),
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True) for n in (1, 2)]
    outputs = [run.communicate(timeout=120)[0] for run in runs]
    installs = [line for line in log.read_text().splitlines() if " install " in f" {line} "]
    assert len(installs) == 1, f"apt-get install ran {len(installs)} times: {installs}"
    assert "--no-remove" in installs[0].split(), installs[0]
    assert sum("another run is testing the package" in output for output in outputs) == 1, outputs

"""The end-to-end checks still written as scripts (tests/e2e/NAME.sh, on tests/e2e/lib.sh), each run
on this session's display, sound server and Wine prefix; a script passes when it ends with 0 and its
own count names cases and no failure."""
import os
import subprocess

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
only_64 = pytest.mark.only_64
SCRIPTS = [
    pytest.param("deb_package", id="deb_package", marks=only_64),
]


@pytest.mark.parametrize("name", SCRIPTS)
def test_script(session_services, exe, wait_scale, results_root, name):
    result = subprocess.run(["bash", os.path.join(HERE, name + ".sh"), exe], env=dict(
        os.environ, E2E_RESULTS=results_root, MORVANDEL_WAIT_SCALE=f"{wait_scale:g}"))
    counts = os.path.join(results_root, name, "counts")
    assert os.path.exists(counts), f"{name}.sh ended without its counts (exit code {result.returncode})"
    with open(counts) as f:
        passed, failed = map(int, f.read().split())
    assert (result.returncode, failed) == (0, 0) and passed > 0, f"{name}.sh: {passed} passed, {failed} failed"

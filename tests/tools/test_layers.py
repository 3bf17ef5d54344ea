"""How tools/test.sh counts its layers (tools/developer/layers.py), against stand-in layers: real CTest
runs of a tiny project, real pytest runs of a tiny test file, and scripts that write a JUnit file of
their own, or none, or crash. A layer that runs nothing, skips a test, crashes or never runs fails the
command."""

import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

LAYERS = Path(__file__).resolve().parents[2] / "tools" / "developer" / "layers.py"


def ctest_project(folder, *commands):
    """A configured CMake project whose tests are the shell commands (exit 77: skipped)."""
    lines = ["cmake_minimum_required(VERSION 3.21)", "project(stand_in LANGUAGES NONE)", "enable_testing()"]
    for n, command in enumerate(commands):
        lines.append(f'add_test(NAME t{n} COMMAND sh -c "{command}")')
        lines.append(f"set_tests_properties(t{n} PROPERTIES SKIP_RETURN_CODE 77)")
    (folder / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    subprocess.run(["cmake", "-S", folder, "-B", folder / "build"], check=True, capture_output=True)
    return ["--", "--test-dir", str(folder / "build")]


def pytest_file(folder, body, conftest=""):
    (folder / "test_stand_in.py").write_text(textwrap.dedent(body))
    (folder / "conftest.py").write_text(textwrap.dedent(conftest))
    return [str(folder)]


def junit_script(folder, code, passed=None, failed=0):
    """A script that takes --junitxml=FILE, as tools/developer/check-reproducible.sh does, writes there a
    JUnit file of PASSED passing and FAILED failing cases (none when PASSED is None) and exits with CODE."""
    cases = "".join("<testcase name='c%d'>%s</testcase>" % (n, "<failure/>" if n >= (passed or 0) else "")
                    for n in range((passed or 0) + failed))
    write = "" if passed is None else f'echo "<testsuite>{cases}</testsuite>" >"${{1#--junitxml=}}"\n'
    script = folder / "script.sh"
    script.write_text("echo 'doing things'\n" + write + f"exit {code}\n")
    return ["bash", str(script)]


PASS = "def test_a(): pass\ndef test_b(): pass\n"
CRASH_AFTER_REPORT = "import os\ndef pytest_unconfigure(config): os._exit(3)\n"

# kind | the stand-in layer | passed | failed | a reason that must be given
CASES = {
    "CTest, all pass": ("ctest", lambda d: ctest_project(d, "exit 0", "exit 0", "exit 0"), 3, 0, None),
    "CTest, one fails": ("ctest", lambda d: ctest_project(d, "exit 0", "exit 1", "exit 0"), 2, 1, "failed: t1"),
    "CTest, one skipped": ("ctest", lambda d: ctest_project(d, "exit 0", "exit 77"), 1, 1, "skipped, so it failed: t1"),
    "CTest found no tests": ("ctest", lambda d: ctest_project(d), 0, 1, "ran no test"),
    "CTest under a wrapper that crashes after it": (
        "ctest", lambda d: ["sh", "-c", 'ctest "$@"; exit 3', "sh"] + ctest_project(d, "exit 0"), 1, 1,
        "exit code 3 with no test failed"),
    "pytest, all pass": ("pytest", lambda d: pytest_file(d, PASS), 2, 0, None),
    "pytest, one fails": ("pytest", lambda d: pytest_file(d, PASS + "def test_c(): assert False\n"), 2, 1,
                          "failed: test_c"),
    "pytest, one skipped": ("pytest", lambda d: pytest_file(d, PASS + "import pytest\n@pytest.mark.skip('no tool')\n"
                                                            "def test_c(): pass\n"), 2, 1, "skipped, so it failed"),
    "pytest collected nothing (exit 5)": ("pytest", lambda d: pytest_file(d, "x = 1\n"), 0, 1, "ran no test"),
    "pytest crashed after its report": ("pytest", lambda d: pytest_file(d, PASS, CRASH_AFTER_REPORT), 2, 1,
                                        "exit code 3 with no test failed"),
    "a script that hands the JUnit file to its own pytest": (
        "junit", lambda d: [sys.executable, "-m", "pytest", "-p", "no:cacheprovider", *pytest_file(d, PASS)], 2, 0, None),
    "a script of ours, two fail": ("junit", lambda d: junit_script(d, 1, 5, 2), 5, 2, "failed: c5"),
    "a script of ours ran nothing": ("junit", lambda d: junit_script(d, 0, 0), 0, 1, "ran no test"),
    "a script of ours wrote no JUnit file": ("junit", lambda d: junit_script(d, 0), 0, 1, "no JUnit file"),
    "a script of ours crashed with nothing failed": ("junit", lambda d: junit_script(d, 3, 4), 4, 1,
                                                     "exit code 3 with no test failed"),
    "a layer whose command does not exist": ("junit", lambda d: [str(d / "missing")], 0, 1, "exit code 127"),
}


def layers(logs, *args):
    return subprocess.run([sys.executable, LAYERS, "--logs", logs, *map(str, args)],
                          capture_output=True, text=True, cwd=logs.parent)


@pytest.mark.parametrize("case", CASES)
def test_a_layer_is_counted_from_its_junit_file(tmp_path, case):
    kind, stand_in, passed, failed, reason = CASES[case]
    logs = tmp_path / "logs"
    ran = layers(logs, kind, "case", *stand_in(tmp_path))
    shown = ran.stdout + ran.stderr
    assert f"== case: {passed} passed, {failed} failed" in shown, shown
    assert reason is None or reason in shown, shown
    total = layers(logs, "total", "case")
    assert total.stdout.splitlines()[-1] == f"test: {passed} passed, {failed} failed", total.stdout
    assert (total.returncode != 0) == (failed > 0), total.stdout


def test_a_layer_of_the_list_that_never_ran_fails_the_command(tmp_path):
    logs = tmp_path / "logs"
    layers(logs, "junit", "first", *junit_script(tmp_path, 0, 2))
    total = layers(logs, "total", "first", "second")
    assert total.returncode != 0
    assert "FAILED: second: did not run" in total.stdout, total.stdout
    assert total.stdout.splitlines()[-1] == "test: 2 passed, 1 failed", total.stdout


def test_a_layer_that_ran_counts_even_when_the_list_leaves_it_out(tmp_path):
    logs = tmp_path / "logs"
    layers(logs, "junit", "listed", *junit_script(tmp_path, 0, 2))
    layers(logs, "junit", "unlisted", *junit_script(tmp_path, 1, 1, 1))
    total = layers(logs, "total", "listed")
    assert total.returncode != 0
    assert total.stdout.splitlines()[-1] == "test: 3 passed, 1 failed", total.stdout


def test_a_new_run_forgets_the_last_runs_junit_file(tmp_path):
    logs = tmp_path / "logs"
    layers(logs, "junit", "case", *junit_script(tmp_path, 0, 3))
    ran = layers(logs, "junit", "case", *junit_script(tmp_path, 0))
    assert "== case: 0 passed, 1 failed" in ran.stdout, ran.stdout

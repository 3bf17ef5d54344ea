"""What the tests of the scripts share: the checkout, bash with the script helpers at hand, and the
driver's wait."""

import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


@pytest.fixture
def root():
    return ROOT


@pytest.fixture
def bash():
    """bash(SCRIPT, ARGS..., env=...): runs SCRIPT by bash from the checkout, its output captured."""
    def run(script, *args, **options):
        return subprocess.run(["bash", "-c", script, "bash", *map(str, args)], cwd=ROOT, capture_output=True,
                              text=True, **options)
    return run

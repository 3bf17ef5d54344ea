"""The end-to-end layer: the real exe (--exe) under Wine on the run's private display."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "tools", "drive"), os.path.join(HERE, "..", "support")]

from morvandel_drive import pytest_plugin  # noqa: E402
from morvandel_drive.pytest_plugin import *  # noqa: E402,F401,F403


def pytest_addoption(parser):
    pytest_plugin.pytest_addoption(parser)
    parser.addoption("--late-x-clicks", type=int, default=30, help="timed clicks in each mode of test_late_x")

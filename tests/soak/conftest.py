"""The soak and the fault checks of the real exe (--exe) under Wine on the run's private display; the
probe of the same build reads the game's process from outside."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "..", "tools", "drive"), os.path.join(HERE, "..", "support"),
                os.path.join(HERE, "..", "e2e")]  # scores.py

from morvandel_drive import pytest_plugin  # noqa: E402
from morvandel_drive.pytest_plugin import *  # noqa: E402,F401,F403


def pytest_addoption(parser):
    pytest_plugin.pytest_addoption(parser)
    parser.addoption("--soak-inputs", type=int, default=600, help="random inputs of the soak (10000 for the long one)")
    parser.addoption("--soak-games", type=int, default=6, help="complete games of the soak (200 for the long one)")
    parser.addoption("--soak-seed", type=int, default=None, help="repeats a soak run's random inputs")

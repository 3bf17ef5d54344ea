"""The end-to-end layer: the real exe (--exe) under Wine on the run's private display."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "tools", "drive"), os.path.join(HERE, "..", "support")]

from morvandel_drive.pytest_plugin import *  # noqa: E402,F401,F403

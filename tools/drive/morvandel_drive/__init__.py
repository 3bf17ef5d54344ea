"""Drives the real game under Wine for the tests, the soak, tools/play.sh and the bench: the run's
private X display, sound server and Wine prefix (services), one Game object per running game, and
the readings of its screen (screen) and its sound (sound). It returns readings and never judges: the
tests decide what a reading must be. pytest finds it through pyproject.toml's pythonpath; a script
runs it with tools/drive on PYTHONPATH."""
import os

DRIVE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(os.path.dirname(DRIVE_DIR))

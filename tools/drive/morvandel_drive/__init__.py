"""Drives the real game under Wine for the tests, the soak, tools/play.sh and the bench: the run's
private X display, sound server and Wine prefix (services), one Game object per running game, and
the readings of its screen and its sound (screen.py and sound.py beside this package, imported as
modules). It returns readings and never judges: the tests decide what a reading must be."""
import os
import sys

DRIVE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(os.path.dirname(DRIVE_DIR))
if DRIVE_DIR not in sys.path:
    sys.path.insert(0, DRIVE_DIR)

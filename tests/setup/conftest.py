"""Fixtures of the tests of tools/setup.sh: worlds of stand-ins (setup_world.py)."""
import itertools

import pytest

from setup_world import World


@pytest.fixture
def make_world(tmp_path):
    """make_world(**how): a fresh world in the test's folder (see World)."""
    count = itertools.count()
    return lambda **how: World(tmp_path / f"world-{next(count)}", **how)

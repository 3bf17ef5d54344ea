"""Fixtures of the Linux install paths' tests: a scratch clone (the install and play scripts with the
files they install, and a stand-in build), an empty home, and a stand-in Wine."""
import shutil

import pytest

from install_kit import CLONE_FILES, ROOT, StandinWine


@pytest.fixture
def clone(tmp_path):
    """A clone with what the install scripts read and a stand-in 64-bit build."""
    root = tmp_path / "clone"
    for rel in CLONE_FILES:
        source, target = ROOT / rel, root / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.is_dir():
            shutil.copytree(source, target)
        else:
            shutil.copy2(source, target)
    (root / "resources/icons").mkdir(parents=True)
    for icon in (ROOT / "resources/icons").glob("morvandel-*.png"):
        shutil.copy2(icon, root / "resources/icons" / icon.name)
    ui = root / "build/win64/ui"
    ui.mkdir(parents=True)
    (ui / "morvandel.exe").write_text("stand-in game\n")
    (ui / "morvandel-help.chm").write_text("stand-in help\n")
    return root


@pytest.fixture
def home(tmp_path):
    path = tmp_path / "home"
    path.mkdir()
    return path


@pytest.fixture
def standin_wine(tmp_path):
    return StandinWine(tmp_path / "standin-wine")

"""How bench/run.py pairs each click with its sound in the recording: the first sound from 30 ms before
the click (the recording's clock may read that early) up to 30 ms before the next click; a click
without one is left out, never paired with a later click's sound."""
import importlib.util
from pathlib import Path

import pytest

found = importlib.util.spec_from_file_location("bench_run", Path(__file__).resolve().parents[2] / "bench" / "run.py")
bench = importlib.util.module_from_spec(found)
found.loader.exec_module(bench)

# clicks (who, seconds) | sound onsets (seconds) | (who, delay in ms) expected
CASES = {
    "each click its first sound after it": (
        [("ours", 10.0), ("ours", 11.0)], [10.05, 10.2, 11.004], [("ours", 50), ("ours", 4)]),
    "a sound read up to 30 ms early is its click's": (
        [("ours", 10.0), ("bare", 11.0)], [9.98, 10.975], [("ours", -20), ("bare", -25)]),
    "one read earlier still is not": (
        [("ours", 10.0)], [9.95], []),
    "a sound 30 ms or less before the next click is the next click's": (
        [("ours", 10.0), ("bare", 10.1)], [10.08], [("bare", -20)]),
    "a click without a sound does not take the next one's": (
        [("ours", 10.0), ("bare", 12.0)], [12.01], [("bare", 10)]),
    "onsets out of order": (
        [("ours", 10.0)], [10.5, 10.1], [("ours", 100)]),
}


@pytest.mark.parametrize("case", CASES)
def test_click_to_sound(case):
    clicks, onsets, expected = CASES[case]
    delays = bench.click_to_sound(clicks, onsets)
    assert [who for who, _ in delays] == [who for who, _ in expected]
    assert [delay for _, delay in delays] == pytest.approx([delay for _, delay in expected], abs=1e-6)

"""The end-to-end layer: the real exe (--exe) under Wine on the run's private display (the driver's
fixtures, named by the root conftest.py)."""


def pytest_addoption(parser):
    parser.addoption("--late-x-clicks", type=int, default=30, help="timed clicks in each mode of test_late_x")

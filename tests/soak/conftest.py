"""The soak and the fault checks of the real exe (--exe) under Wine on the run's private display; the
probe of the same build reads the game's process from outside."""


def pytest_addoption(parser):
    parser.addoption("--soak-inputs", type=int, default=600, help="random inputs of the soak (10000 for the long one)")
    parser.addoption("--soak-games", type=int, default=6, help="complete games of the soak (200 for the long one)")
    parser.addoption("--soak-seed", type=int, default=None, help="repeats a soak run's random inputs")

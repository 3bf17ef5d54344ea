"""The figures both benches print: the 99th percentile by nearest rank."""
import math


def nearest_rank(values, share):
    """The value at SHARE of the sorted VALUES by nearest rank (the 99th percentile of fewer than 100
    values is the largest)."""
    ordered = sorted(values)
    return ordered[max(1, math.ceil(share * len(ordered))) - 1]

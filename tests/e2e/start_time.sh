#!/usr/bin/env bash
# Measures how long the exe takes under Wine from being started until its window is shown and until
# it is painted: RUNS starts (5 by default), each ended with Exit Game, then the medians. The first
# start after the wineserver came up is reported apart (cold), since Wine's own services start then.
# Not part of the end-to-end layer. Usage: tests/e2e/start_time.sh path/to/morvandel.exe [RUNS]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
runs=${2:-5}
E2E_RESULTS=$E2E_RESULTS/start-time
e2e_begin start_time "$1"
rm -f "$E2E_RESULTS/start-times.txt"
morvandel_prefix_stop  # a cold start first
for i in $(seq 0 "$runs"); do
    e2e_start >/dev/null
    e2e_stop || echo "  run $i: exit code $E2E_EXIT"
done
times=$E2E_RESULTS/start-times.txt
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p"; }
echo "cold start: shown $(head -n 1 "$times" | field shown)s, painted $(head -n 1 "$times" | field painted)s"
echo "warm starts ($runs): median shown $(tail -n +2 "$times" | field shown | median)s," \
    "painted $(tail -n +2 "$times" | field painted | median)s" \
    "(painted in $(tail -n +2 "$times" | field painted | sort -n | paste -sd' ')s)"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the companion's reading in Release and prints its figures on 1 000 and 10 000 reports
# made by the drill (a school's year), read on one core from a warm page cache: the time to read
# them into the class table and the grids, and the memory against the lines counted; then the
# time of each export of the 10 000. RUNS=N sets the runs of each size (5); the median run is
# printed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run bench
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVELIO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_reading >/dev/null
bench="$build/bench/bench_reading"
runs="${RUNS:-5}"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for count in 1000 10000; do
    "$bench" generate "$tmp/$count" "$count"
    "$bench" read "$tmp/$count" >/dev/null # warms the page cache
    for ((i = 0; i < runs; i++)); do
        taskset -c 0 "$bench" read "$tmp/$count" >"$tmp/run-$count-$i"
    done
    echo "== $count reports (median of $runs by total time, one core)"
    for ((i = 0; i < runs; i++)); do
        echo "$(sed -n 's/.*all \([0-9]*\) ms wall.*/\1/p' "$tmp/run-$count-$i") $tmp/run-$count-$i"
    done | sort -n | sed -n "$(((runs + 1) / 2))p" | cut -d' ' -f2 | xargs cat
done
for export in xlsx csv; do
    echo "== exporting the 10000 as $export (one run, one core)"
    taskset -c 0 "$bench" read "$tmp/10000" "$tmp/klasa.$export" | tail -n 1
done

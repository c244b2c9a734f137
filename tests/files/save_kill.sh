#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real process saving a large report over an earlier one is killed, with SIGKILL or SIGTERM,
# at random moments of the save, again and again: each time the folder holds the earlier report
# or the new one, whole, and nothing else.
set -euo pipefail
helper="$1"
rounds="${ROUNDS:-30}"
lines=1000000

source "$(dirname "$0")/../support/save_folder.sh"
"$helper" "$work/reference/old.txt" 999999
start=$(date +%s%N)
"$helper" "$work/reference/new.txt" "$lines"
duration_us=$((($(date +%s%N) - start) / 1000))
echo "a whole save takes $((duration_us / 1000)) ms"

old=0 new=0
for round in $(seq "$rounds"); do
    fresh_folder old.txt
    signal=KILL
    ((round % 2)) || signal=TERM
    "$helper" "$dir/report.txt" "$lines" &
    pid=$!
    delay_us=$(((RANDOM * 32768 + RANDOM) % duration_us))
    sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
    kill -s "$signal" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    listing="$(ls -A "$dir")"
    [[ "$listing" == report.txt ]] ||
        fail "round $round, SIG$signal after $((delay_us / 1000)) ms left: $(echo $listing)"
    if cmp -s "$dir/report.txt" "$work/reference/old.txt"; then
        old=$((old + 1))
    elif cmp -s "$dir/report.txt" "$work/reference/new.txt"; then
        new=$((new + 1))
    else
        fail "round $round, SIG$signal after $((delay_us / 1000)) ms: the report is neither whole"
    fi
done
echo "$rounds kills: $old left the earlier report, $new the new one, nothing else"

echo PASS

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two processes save the same file at nearly the same moment, again and again: a file with a
# second name, rewritten in place, and a file replaced through a copy. Saves of one file take
# turns, so each round both succeed and the file ends as one of the two reports, whole.
set -euo pipefail
helper="$1"
rounds="${ROUNDS:-60}"
long=1000000 short=500000

source "$(dirname "$0")/../support/save_folder.sh"
mkdir "$dir"
for lines in 3 "$long" "$short"; do
    "$helper" "$work/reference/$lines.txt" "$lines"
done

# The widest window: the first save, rewriting in place, is held at its flush while the second
# begins; without taking turns the second's shorter report ends the first's file.
need_tracing
cp "$work/reference/3.txt" "$dir/report.txt"
ln "$dir/report.txt" "$dir/second name.txt"
strace -qq -o /dev/null -e inject=fsync:delay_enter=400000:when=1 "$helper" "$dir/report.txt" "$short" &
first=$!
sleep 0.2
"$helper" "$dir/report.txt" 3 || fail "the second save failed"
wait "$first" || fail "the held save failed"
cmp -s "$dir/report.txt" "$work/reference/3.txt" || cmp -s "$dir/report.txt" "$work/reference/$short.txt" ||
    fail "the held save and the second left $(wc -c <"$dir/report.txt") bytes, neither report"
rm -f "$dir"/*
echo "ok: a second save waits for one held at its flush"

for kind in linked single; do
    for round in $(seq "$rounds"); do
        cp "$work/reference/3.txt" "$dir/report.txt"
        [[ "$kind" == single ]] || ln -f "$dir/report.txt" "$dir/second name.txt"
        "$helper" "$dir/report.txt" "$long" &
        first=$!
        sleep "0.0$((RANDOM % 5))$((RANDOM % 10))"
        "$helper" "$dir/report.txt" "$short" &
        second=$!
        wait "$first" || fail "$kind, round $round: the first save failed"
        wait "$second" || fail "$kind, round $round: the second save failed"
        cmp -s "$dir/report.txt" "$work/reference/$long.txt" ||
            cmp -s "$dir/report.txt" "$work/reference/$short.txt" ||
            fail "$kind, round $round: the file is neither report whole ($(wc -c <"$dir/report.txt") bytes)"
        if [[ "$kind" == linked ]]; then
            cmp -s "$dir/report.txt" "$dir/second name.txt" || fail "round $round: the second name lost the link"
            expected=$'report.txt\nsecond name.txt'
        else
            expected=report.txt
        fi
        [[ "$(ls -A "$dir")" == "$expected" ]] || fail "$kind, round $round: the folder holds $(ls -A "$dir" | tr '\n' ' ')"
        rm -f "$dir"/*
    done
    echo "ok: $rounds rounds of two saves at once, $kind"
done
echo PASS

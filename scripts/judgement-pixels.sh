#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the window's first frame and the window after each of 60 judgements look exactly
# as they did at an earlier revision: both builds answer the same questions (a fixed seed) under
# a private Xvfb, right, wrong, right and empty in turn, so that the gauge moves both ways and
# both counters change; a screenshot after each, the countdown's bar and seconds masked (they
# move with the clock). Prints the pixels each build painted and changed a judgement.
# Usage: scripts/judgement-pixels.sh REVISION. Prints the screenshots that differ; fails on any.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
revision="${1:?usage: judgement-pixels.sh REVISION}"
"$here/scripts/install-deps.sh" run test bench
tmp="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT

# The earlier revision's program with today's judging bench around it.
mkdir "$tmp/then"
git -C "$here" archive "$revision" | tar -x -C "$tmp/then"
cp "$here/bench/inprocess.cpp" "$tmp/then/bench/"
mkdir -p "$tmp/then/tests/support"
# The revision's own test helpers where it has them: they match its interfaces.
cp -n "$here"/tests/support/*.h "$tmp/then/tests/support/"
for tree in then now; do
    source_dir="$tmp/then"
    [[ "$tree" == now ]] && source_dir="$here"
    cmake -S "$source_dir" -B "$tmp/build-$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTARVELIO_BENCHMARKS=ON >/dev/null
    cmake --build "$tmp/build-$tree" -j"$(nproc)" --target bench_inprocess >/dev/null
done

source "$here/scripts/lib/xvfb.sh"
start_xvfb "$tmp"
pids+=("$XVFB_PID")
export QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" \
    XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
for tree in then now; do
    mkdir "$tmp/$tree.shots"
    # Assigned first: a bench that fails or is killed fails the check, not just its line.
    judged="$("$tmp/build-$tree/bench/bench_inprocess" judgements mixed 60 "$tmp/$tree.shots")"
    echo "$tree: ${judged##*$'\n'}"
done

differing=0
# The countdown's place, in the screen's pixels where QT_SCALE_FACTOR scales the window.
mask="$(awk -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d,%d %d,%d", 190 * f, 70 * f, 475 * f + 0.5, 118 * f + 0.5 }')"
for shot in "$tmp/then.shots"/*.png; do
    name="${shot##*/}"
    [[ -f "$tmp/now.shots/$name" ]] || { echo "$name: missing"; differing=$((differing + 1)); continue; }
    for tree in then now; do
        convert "$tmp/$tree.shots/$name" -fill black -draw "rectangle $mask" \
            "$tmp/$tree.masked.png"
    done
    pixels="$(compare -metric AE "$tmp/then.masked.png" "$tmp/now.masked.png" null: 2>&1 || true)"
    if [[ "$pixels" != 0 ]]; then
        echo "$name: $pixels pixels differ"
        differing=$((differing + 1))
    fi
done
echo "$(ls "$tmp/then.shots" | wc -l) screenshots, $differing differing from $revision"
((differing == 0))

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program in Release and prints its figures beside the floor's (the lightest Qt window
# of the same size, built the same way) under a private Xvfb: start-up to the first complete
# frame and its steps, memory, CPU and wake-ups idle and while a question counts down (beside a
# floor that draws the same changes), CPU per judgement, the length of 20 s questions on a busy
# machine, and saving and printing a 100 000-line report along the program's own path.
# STARTS=N sets the interleaved start-up runs an arm (31), RUNS=N the runs of the rest (5);
# PROGRAM=PATH measures another build of the program beside the same floor.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run test bench
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVELIO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" \
    --target tarvelio bench_floor bench_firstframe bench_steps bench_inprocess design_centres >/dev/null

starts="${STARTS:-31}"
runs="${RUNS:-5}"
program="${PROGRAM:-$build/window/tarvelio}"
floor="$build/bench/bench_floor"
firstframe="$build/bench/bench_firstframe"
judgements=200

tmp="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
source "$here/scripts/lib/xvfb.sh"
source "$here/scripts/lib/design.sh"
start_xvfb "$tmp"
pids+=("$XVFB_PID")
export QT_QPA_PLATFORM=xcb

# The median of the numbers on standard input, with their quartiles and extremes.
stats() {
    sort -g | awk -v digits="${1:-1}" '{v[NR] = $1}
        function at(q) { i = int(q * (NR - 1) + 0.5) + 1; return v[i] }
        END { f = "%." digits "f"; printf f " (IQR " f "-" f ", " f "-" f ")", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Each line of two files divided, the first by the second.
pairwise() { paste "$1" "$2" | awk '{printf "%.4f\n", $1 / $2}'; }
ratio() { awk -v a="$(median <"$1")" -v b="$(median <"$2")" 'BEGIN {printf "%.2f", a / b}'; }

# "thread cpu-nanoseconds voluntary-switches" for each thread of the process.
threads() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat") $(awk '/^voluntary_ctxt/ {print $2}' "$task/status")"
    done 2>/dev/null
}
# From two snapshots over the given seconds: % of a core used by the whole process, wake-ups a
# second of its event loop (the main thread), and of all its threads.
usage() { # before after seconds pid
    awk -v s="$3" -v main="$4" 'NR == FNR {cpu[$1] = $2; vol[$1] = $3; next}
        {dc += $2 - cpu[$1]; dv += $3 - vol[$1]; if ($1 == main) dm = $3 - vol[$1]}
        END {printf "%.3f %.1f %.1f\n", 100 * dc / s / 1e9, dm / s, dv / s}' "$1" "$2"
}
over() { # pid seconds name: appends cpu, main wake-ups and all wake-ups to name.{cpu,wake,wakeall}
    threads "$1" >"$tmp/before"
    sleep "$2"
    threads "$1" >"$tmp/after"
    read -r cpu wake all < <(usage "$tmp/before" "$tmp/after" "$2" "$1")
    echo "$cpu" >>"$tmp/$3.cpu"
    echo "$wake" >>"$tmp/$3.wake"
    echo "$all" >>"$tmp/$3.wakeall"
}
launch() { # program [arg]: starts it, waits for its first frame, sets pid
    local out
    out="$("$firstframe" "$@")"
    pid="${out%% *}"
    pids+=("$pid")
    frame="${out##* }"
}
window_of() { xdotool search --onlyvisible --pid "$1" --name '^Tarvelio$' | head -n1; }
memory() { # pid name
    awk '/VmRSS/ {print $2 / 1024}' "/proc/$1/status" >>"$tmp/$2.rss"
    awk '/VmHWM/ {print $2 / 1024}' "/proc/$1/status" >>"$tmp/$2.hwm"
}
stop() { kill "$1"; wait "$1" 2>/dev/null || true; }
# A real click on "Start" (its centre in the window) starts a 20 s question.
start_centre="$(control_centre "$build/tests/support/design_centres" BStart)"
click_start() { xdotool mousemove --window "$(window_of "$1")" $start_centre click 1; }

echo "Load before measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
echo "Start-up: $starts interleaved runs an arm..."
for i in $(seq "$starts"); do
    order=(program floor)
    ((i % 2)) || order=(floor program)
    for arm in "${order[@]}"; do
        if [[ "$arm" == program ]]; then launch "$program"; else launch "$floor"; fi
        echo "$frame" >>"$tmp/$arm.frame"
        stop "$pid"
        if [[ "$arm" == program ]]; then "$build/bench/bench_steps"; else "$build/bench/bench_steps" floor; fi \
            2>/dev/null >>"$tmp/$arm.steps"
    done
done

echo "Memory, CPU and wake-ups: $runs runs an arm (about $((runs * 45)) s)..."
for _ in $(seq "$runs"); do
    launch "$program"
    xdotool windowfocus --sync "$(window_of "$pid")"
    sleep 3
    memory "$pid" program
    over "$pid" 5 program.idle
    click_start "$pid"
    sleep 0.5
    over "$pid" 10 program.countdown
    # Enter judges the empty answer and poses the next question, one judgement a key.
    threads "$pid" >"$tmp/before"
    started="$(date +%s.%N)"
    xdotool key --delay 20 $(printf 'Return %.0s' $(seq "$judgements"))
    sleep 0.3
    threads "$pid" >"$tmp/after"
    seconds="$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')"
    read -r cpu _ _ < <(usage "$tmp/before" "$tmp/after" "$seconds" "$pid")
    # Less what counting down costs over the same time.
    awk -v cpu="$cpu" -v base="$(tail -n1 "$tmp/program.countdown.cpu")" -v s="$seconds" -v n="$judgements" \
        'BEGIN {printf "%.3f\n", (cpu - base) / 100 * s * 1000 / n}' >>"$tmp/program.judgement"
    stop "$pid"

    launch "$floor"
    sleep 3
    memory "$pid" floor
    over "$pid" 5 floor.idle
    stop "$pid"
    launch "$floor" countdown
    click_start "$pid"
    sleep 0.5
    over "$pid" 10 floor.countdown
    stop "$pid"
done

echo "Whole 20 s questions with every processor busy (about 60 s)..."
busy=()
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
done
"$build/bench/bench_inprocess" questions | tee "$tmp/questions"
kill "${busy[@]}"
echo "Report along the program's path..."
"$build/bench/bench_inprocess" report >"$tmp/report"
echo "Load after measuring: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

column() { awk -v n="$1" '{print $n}' "$2"; }
row() { printf '%-44s %-42s %-42s %s\n' "$@"; }
row "figure" "program: median (IQR, range)" "floor" "program / floor, target"
row "start-up to first frame, ms" "$(stats <"$tmp/program.frame")" "$(stats <"$tmp/floor.frame")" \
    "$(pairwise "$tmp/program.frame" "$tmp/floor.frame" | stats 2)  (<= 1.15)"
for step in "1 QApplication" "2 building the window" "3 show until exposed" "4 first paint"; do
    n="${step%% *}"
    row "  step: ${step#* }, ms" "$(column "$n" "$tmp/program.steps" | stats 2)" \
        "$(column "$n" "$tmp/floor.steps" | stats 2)" ""
done
row "  threads after the first frame" "$(column 5 "$tmp/program.steps" | stats 0)" \
    "$(column 5 "$tmp/floor.steps" | stats 0)" ""
row "VmRSS after 3 s, MiB" "$(stats <"$tmp/program.rss")" "$(stats <"$tmp/floor.rss")" \
    "$(ratio "$tmp/program.rss" "$tmp/floor.rss")  (<= 1.2)"
row "VmHWM after 3 s, MiB" "$(stats <"$tmp/program.hwm")" "$(stats <"$tmp/floor.hwm")" \
    "$(ratio "$tmp/program.hwm" "$tmp/floor.hwm")"
row "CPU idle over 5 s, % of a core" "$(stats 3 <"$tmp/program.idle.cpu")" "$(stats 3 <"$tmp/floor.idle.cpu")" "(0)"
row "CPU counting down over 10 s, %" "$(stats 3 <"$tmp/program.countdown.cpu")" \
    "$(stats 3 <"$tmp/floor.countdown.cpu")" "(<= 0.3)"
row "wake-ups/s counting down, event loop" "$(stats <"$tmp/program.countdown.wake")" \
    "$(stats <"$tmp/floor.countdown.wake")" "(<= 15)"
row "wake-ups/s counting down, all threads" "$(stats <"$tmp/program.countdown.wakeall")" \
    "$(stats <"$tmp/floor.countdown.wakeall")" ""
row "CPU per judgement (Enter), ms" "$(stats 3 <"$tmp/program.judgement")" "-" "(<= 1.0)"
row "a whole 20 s question, busy, s" \
    "$(sed -n 's/^question [0-9]*: \([0-9.]*\) s.*/\1/p' "$tmp/questions" | stats 4)" "-" "(20.00 +- 0.01)"
cat "$tmp/report"

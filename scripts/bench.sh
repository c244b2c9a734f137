#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program in Release and prints its figures beside the floor's (the lightest Qt window
# of the same size, built the same way) under a private Xvfb: start-up to the first complete
# frame, interleaved, with a session bus reachable as on a desktop (a private dbus-daemon) and
# with none; each step main runs on the way, timed by the program itself (TARVELIO_STEP_TIMES)
# and counted in instructions of all threads by callgrind; the font engines loaded and the font
# configuration's thread; memory, CPU and wake-ups idle and while a question counts down (beside
# a floor that draws the same changes), CPU per judgement, the instructions of judging right,
# wrong and empty answers and the pixels a judgement paints against those it changes, the length
# of 20 s questions on a busy machine, and saving and printing a 100 000-line report along the
# program's own path.
# STARTS=N sets the interleaved start-up runs an arm (31), RUNS=N the runs of the rest (5);
# PROGRAM=PATH measures another build of the program beside the same floor (its steps too; the
# in-process figures, judgement instructions, questions and report, are the in-tree build's).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run test bench
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVELIO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" \
    --target tarvelio bench_floor bench_firstframe bench_inprocess bench_design_fonts design_centres >/dev/null

starts="${STARTS:-31}"
runs="${RUNS:-5}"
program="${PROGRAM:-$build/window/tarvelio}"
floor="$build/bench/bench_floor"
firstframe="$build/bench/bench_firstframe"
design_fonts="$build/bench/bench_design_fonts"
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
# A desktop's session bus: a private one, for this run alone.
{
    read -r bus
    read -r bus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$bus"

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
executable() { if [[ "$1" == program ]]; then echo "$program"; else echo "$floor"; fi; }
launch() { # program [arg]: starts it, waits for its first frame, sets pid
    local out
    out="$("$firstframe" "$@")"
    pid="${out%% *}"
    pids+=("$pid")
    frame="${out##* }"
}
# Without a session bus, libdbus runs dbus-launch --autolaunch where it is installed.
launch_without_bus() {
    unset DBUS_SESSION_BUS_ADDRESS
    launch "$@"
    export DBUS_SESSION_BUS_ADDRESS="$bus"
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
echo "Start-up: $starts interleaved runs an arm, with a session bus and without..."
for i in $(seq "$starts"); do
    order=(program floor)
    ((i % 2)) || order=(floor program)
    for arm in "${order[@]}"; do
        launch "$(executable "$arm")"
        echo "$frame" >>"$tmp/$arm.frame"
        ls "/proc/$pid/task" | wc -l >>"$tmp/$arm.threads"
        stop "$pid"
        launch_without_bus "$(executable "$arm")"
        echo "$frame" >>"$tmp/$arm.nobus.frame"
        stop "$pid"
        TARVELIO_STEP_TIMES=1 "$(executable "$arm")" 2>/dev/null | awk -v run="$i" '{print run "\t" $0}' \
            >>"$tmp/$arm.steps"
    done
done

echo "Instructions of each step (callgrind), font engines..."
for arm in program floor; do
    # A dump as main starts and at each step's end: part 1 is the loading before main, part n + 1
    # step n, each counting every thread (the font configuration's too).
    (cd "$tmp" && TARVELIO_STEP_TIMES=1 valgrind --tool=callgrind --separate-threads=no \
        --dump-before='window::StepTimes::StepTimes()' \
        --dump-before='window::StepTimes::note(char const*)' \
        --callgrind-out-file="$tmp/$arm.cg" "$(executable "$arm")" >"$tmp/$arm.cgsteps" 2>/dev/null)
    for part in $(seq "$(($(grep -c '^step' "$tmp/$arm.cgsteps") + 1))"); do
        awk '/^summary:/ {print $2}' "$tmp/$arm.cg.$part"
    done >"$tmp/$arm.instructions"
    # Qt matches a font for each engine it loads.
    QT_LOGGING_RULES="qt.text.font.match=true" TARVELIO_STEP_TIMES=1 "$(executable "$arm")" 2>&1 \
        >/dev/null | grep -c 'QFontDatabasePrivate::match$' >"$tmp/$arm.engines" || true
done
# The design's fonts alone, in a program that draws nothing: part 4 is the first font's engine,
# part 5 the others'.
(cd "$tmp" && TARVELIO_STEP_TIMES=1 valgrind --tool=callgrind --separate-threads=no \
    --dump-before='window::StepTimes::StepTimes()' --dump-before='window::StepTimes::note(char const*)' \
    --callgrind-out-file="$tmp/fonts.cg" "$design_fonts" >"$tmp/fonts.steps" 2>/dev/null)
# Only the judgements themselves are counted, the function judge on the main thread (the file
# ending -01): the typing before each, and the window system's reading thread, are not. Its whole
# name: a pattern would also toggle collection off inside the drill's own judge.
for kind in right wrong mixed empty; do
    (cd "$tmp" && valgrind --tool=callgrind --separate-threads=yes --collect-atstart=no \
        --toggle-collect='(anonymous namespace)::judge(window::TForm1&)' \
        --callgrind-out-file="$tmp/judge-$kind.cg" \
        "$build/bench/bench_inprocess" judgements "$kind" 60 >/dev/null 2>&1)
    awk '/^summary:/ {printf "%.3f\n", $2 / 60 / 1e6}' "$tmp/judge-$kind.cg-01" >"$tmp/judge-$kind.main"
done
# The right answers among the mixed, each of which moves the gauge.
(cd "$tmp" && valgrind --tool=callgrind --separate-threads=yes --collect-atstart=no \
    --toggle-collect='*::judgeRightAnswer(*' --callgrind-out-file="$tmp/judge-moving.cg" \
    "$build/bench/bench_inprocess" judgements mixed 60 >/dev/null 2>&1)
awk '/^summary:/ {printf "%.3f\n", $2 / 30 / 1e6}' "$tmp/judge-moving.cg-01" >"$tmp/judge-moving.main"
mkdir "$tmp/shots"
"$build/bench/bench_inprocess" judgements mixed 60 "$tmp/shots" | tail -n1 >"$tmp/judge.pixels"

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

row() { printf '%-46s %-48s %-48s %s\n' "$@"; }
row "figure" "program: median (IQR, range)" "floor" "program / floor, target"
row "start-up to first frame, session bus, ms" "$(stats <"$tmp/program.frame")" "$(stats <"$tmp/floor.frame")" \
    "$(pairwise "$tmp/program.frame" "$tmp/floor.frame" | stats 2)  (<= 1.20)"
row "start-up to first frame, no bus, ms" "$(stats <"$tmp/program.nobus.frame")" \
    "$(stats <"$tmp/floor.nobus.frame")" "$(pairwise "$tmp/program.nobus.frame" "$tmp/floor.nobus.frame" | stats 2)"
# The milliseconds of a step or figure over the runs, and its instructions (M) on all threads.
timed() { awk -F'\t' -v kind="$2" -v name="$3" '$2 == kind && $4 == name {print $3}' "$tmp/$1.steps"; }
counted() { # arm name
    local part
    part="$(awk -F'\t' -v name="$2" '$1 == "step" && $3 == name {print NR + 1; exit}' "$tmp/$1.cgsteps")"
    [[ -n "$part" ]] && sed -n "${part}p" "$tmp/$1.instructions" | awk '{printf "%.2f M", $1 / 1e6}'
}
cell() { # arm name
    local ms
    ms="$(timed "$1" step "$2")"
    if [[ -z "$ms" ]]; then echo "-"; else echo "$(stats 2 <<<"$ms"); $(counted "$1" "$2")"; fi
}
row "  steps of main: ms; instructions" "" "" ""
row "  loading before main" "$(sed -n 1p "$tmp/program.instructions" | awk '{printf "%.2f M", $1 / 1e6}')" \
    "$(sed -n 1p "$tmp/floor.instructions" | awk '{printf "%.2f M", $1 / 1e6}')" ""
while IFS= read -r step; do
    row "  $step" "$(cell program "$step")" "$(cell floor "$step")" ""
done < <(awk -F'\t' '$1 == "step" {print $3}' "$tmp/program.cgsteps" "$tmp/floor.cgsteps" | awk '!seen[$0]++')
# Main's steps up to the first paint, and the loading before main, on all threads; and on to the
# window's icon, which it takes after its first frame.
up_to() { # arm step
    awk -F'\t' -v last="$2" '$1 == "step" {n++; if ($3 == last) {print n + 1; exit}}' "$tmp/$1.cgsteps" |
        xargs -I{} head -n {} "$tmp/$1.instructions" | awk '{sum += $1} END {printf "%.1f", sum / 1e6}'
}
row "instructions to first frame, all threads, M" "$(up_to program "first paint")" "$(up_to floor "first paint")" \
    "$(awk -v a="$(up_to program "first paint")" -v b="$(up_to floor "first paint")" 'BEGIN {printf "%.3f", a / b}')  (<= 1.40)"
row "  and with the window's icon, M" "$(up_to program "window icon")" "-" ""
row "  font engines loaded" "$(cat "$tmp/program.engines")" "$(cat "$tmp/floor.engines")" ""
fonts="$(awk -F'\t' '$3 == "distinct fonts" {print $2 + 0}' "$tmp/fonts.steps")"
row "  the design's $fonts fonts alone: first, others, M" \
    "$(awk '/^summary:/ {printf "%.2f", $2 / 1e6}' "$tmp/fonts.cg.4"), $(awk -v n="$fonts" \
        '/^summary:/ {printf "%.2f (%.2f each)", $2 / 1e6, $2 / 1e6 / (n - 1)}' "$tmp/fonts.cg.5")" "-" \
    "(a bare Qt program)"
row "  font configuration read on its own thread, ms" \
    "$(timed program figure "font configuration read on its thread" | stats 2)" "-" ""
row "  of which the window waited, ms" "$(timed program figure "the window waited for it" | stats 2)" "-" \
    "(less than read: the thread pays)"
row "  threads after the first frame" "$(stats 0 <"$tmp/program.threads")" \
    "$(stats 0 <"$tmp/floor.threads")" ""
row "VmRSS after 3 s, MiB" "$(stats <"$tmp/program.rss")" "$(stats <"$tmp/floor.rss")" \
    "$(ratio "$tmp/program.rss" "$tmp/floor.rss")  (<= 1.15)"
row "VmHWM after 3 s, MiB" "$(stats <"$tmp/program.hwm")" "$(stats <"$tmp/floor.hwm")" \
    "$(ratio "$tmp/program.hwm" "$tmp/floor.hwm")"
row "CPU idle over 5 s, % of a core" "$(stats 3 <"$tmp/program.idle.cpu")" "$(stats 3 <"$tmp/floor.idle.cpu")" "(0)"
row "CPU counting down over 10 s, %" "$(stats 3 <"$tmp/program.countdown.cpu")" \
    "$(stats 3 <"$tmp/floor.countdown.cpu")" "(<= 0.3)"
row "wake-ups/s counting down, event loop" "$(stats <"$tmp/program.countdown.wake")" \
    "$(stats <"$tmp/floor.countdown.wake")" "(<= 15)"
row "wake-ups/s counting down, all threads" "$(stats <"$tmp/program.countdown.wakeall")" \
    "$(stats <"$tmp/floor.countdown.wakeall")" ""
row "CPU per judgement (Enter), ms" "$(stats 3 <"$tmp/program.judgement")" "-" "(<= 1.4)"
for kind in right wrong mixed empty; do
    row "instructions a judgement, $kind answers, main thread, M" "$(cat "$tmp/judge-$kind.main")" "-" \
        "$([[ "$kind" == right ]] && echo "(main <= 1.3; in-tree build)" || echo "(in-tree build)")"
done
row "  right answers among the mixed (the gauge moves)" "$(cat "$tmp/judge-moving.main")" "-" "(main <= 1.3)"
row "  $(cat "$tmp/judge.pixels")" "" "" ""
row "a whole 20 s question, busy, s" \
    "$(sed -n 's/^question [0-9]*: \([0-9.]*\) s.*/\1/p' "$tmp/questions" | stats 4)" "-" "(20.00 +- 0.01)"
cat "$tmp/report"

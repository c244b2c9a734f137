#!/bin/bash
# Builds the program in Release and prints its figures beside the lightest Qt window's (the
# floor), under a private Xvfb: start-up, memory, CPU idle and counting down, the length of a
# 20 s question, and saving and printing a 100 000-line report.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run test bench
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVELIO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tarvelio bench_floor bench_mapwait bench_inprocess >/dev/null

runs="${RUNS:-5}"
program="$build/window/tarvelio"
floor="$build/bench/bench_floor"
mapwait="$build/bench/bench_mapwait"
hz="$(getconf CLK_TCK)"

tmp="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
source "$here/scripts/xvfb.sh"
start_xvfb "$tmp"
pids+=("$XVFB_PID")
export QT_QPA_PLATFORM=xcb

# median, min and max of the numbers on standard input
stats() { sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f (min %.1f, max %.1f)", m, v[1], v[NR]}'; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core that the process used over the given seconds.
cpu_percent() {
    local before after
    before="$(cpu_ticks "$1")"; sleep "$2"; after="$(cpu_ticks "$1")"
    awk -v d="$((after - before))" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.2f\n", 100 * d / hz / s}'
}
window_of() { xdotool search --onlyvisible --pid "$1" --name '^Tarvelio$' | head -n1; }

# One run: start-up, then memory after 5 s, then idle CPU and (for the program) countdown CPU.
measure() { # name program
    local name="$1" out pid
    out="$("$mapwait" "$2")"
    pid="${out%% *}"
    pids+=("$pid")
    echo "${out##* }" >>"$tmp/$name.start"
    sleep 5
    awk '/VmRSS/ {print $2/1024}' "/proc/$pid/status" >>"$tmp/$name.rss"
    awk '/VmHWM/ {print $2/1024}' "/proc/$pid/status" >>"$tmp/$name.hwm"
    cpu_percent "$pid" 10 >>"$tmp/$name.idle"
    if [[ "$name" == program ]]; then
        # A real click on "Start" (its centre in the window) starts a 20 s question.
        xdotool mousemove --window "$(window_of "$pid")" 236 160 click 1
        cpu_percent "$pid" 10 >>"$tmp/$name.countdown"
    fi
    kill "$pid"
}

echo "Measuring $runs runs each (about $((runs * 37)) s)..."
for _ in $(seq "$runs"); do
    measure floor "$floor"
    measure program "$program"
done

ratio() { awk -v a="$(median <"$tmp/program.$1")" -v b="$(median <"$tmp/floor.$1")" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-34s %-36s %-36s %s\n' "figure" "program" "floor" "program / floor"
printf '%-34s %-36s %-36s %s  (target <= 1.3)\n' "start-up to window mapped, ms" \
    "$(stats <"$tmp/program.start")" "$(stats <"$tmp/floor.start")" "$(ratio start)"
printf '%-34s %-36s %-36s %s  (target <= 1.3)\n' "VmRSS after 5 s, MiB" \
    "$(stats <"$tmp/program.rss")" "$(stats <"$tmp/floor.rss")" "$(ratio rss)"
printf '%-34s %-36s %-36s %s\n' "VmHWM after 5 s, MiB" \
    "$(stats <"$tmp/program.hwm")" "$(stats <"$tmp/floor.hwm")" "$(ratio hwm)"
printf '%-34s %-36s %-36s (target 0 %%)\n' "CPU idle over 10 s, % of a core" \
    "$(stats <"$tmp/program.idle")" "$(stats <"$tmp/floor.idle")"
printf '%-34s %-36s %-36s (target <= 1 %%)\n' "CPU counting down over 10 s, %" \
    "$(stats <"$tmp/program.countdown")" "-"

"$build/bench/bench_inprocess"

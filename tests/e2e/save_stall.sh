#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A medium that stops answering in the middle of a save (the copy's flush held by a tracer for a
# minute, as a share whose server stopped holds it): the window still draws itself when it is
# shown anew, and after the stated 20 seconds the error box comes while the program lives on,
# the earlier report untouched and nothing else in the folder.
source "$(dirname "$0")/lib.sh"
need_tools strace
strace -qq -o /dev/null true 2>/dev/null || skip_or_fail "tracing is not allowed here"
program="$1"
patience=20
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work" # the save dialog opens in the current folder
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" # LeakSanitizer fails traced
title="$(e2e_error_title "$program")"
head -c 4096 /dev/urandom >"$E2E_TMP/old.txt"
cp "$E2E_TMP/old.txt" "$work/report.txt"

e2e_start "$program"
tracer_log="$E2E_TMP/strace.log"
strace -qq -f -o "$tracer_log" -e trace=fsync -e inject=fsync:delay_enter=60000000 \
    -p "$(ls /proc/"$PROGRAM_PID"/task | paste -sd,)" 2>/dev/null &
tracer=$!
E2E_PIDS+=("$tracer")
sleep 0.5
e2e_click_control Bzapisz
e2e_wait_other_window >/dev/null
e2e_type report.txt
e2e_key Return
sleep 0.5
e2e_key alt+y # "Yes" to the dialog's question whether to replace it
e2e_wait_until 10 grep -q fsync "$tracer_log" || fail "the save did not reach its flush"
start=$(date +%s)

# Shown anew, a window whose thread waits for the medium would stay black.
sleep 1
xdotool windowunmap --sync "$WID"
xdotool windowmap --sync "$WID"
sleep 0.5
e2e_shot "$E2E_TMP/shown.png"
geometry="$(xdotool getwindowgeometry --shell "$WID")"
eval "$geometry"
pixel="$(e2e_pixel "$E2E_TMP/shown.png" $((X + WIDTH / 2)) $((Y + HEIGHT - 20)))"
[[ "$pixel" != 0,0,0 ]] || fail "the window did not draw itself during the stalled save"
echo "ok: the window draws itself while the save waits ($pixel)"

error_box() {
    local box
    box="$(e2e_other_window)"
    [[ -n "$box" && "$(xdotool getwindowname "$box")" == "$title" ]]
}
e2e_wait_until $((patience + 10)) error_box || fail "no error box within $((patience + 10)) s"
waited=$(($(date +%s) - start))
((waited >= patience - 2)) || fail "the error box came after $waited s, before the stated limit"
e2e_running || fail "the program ended"
cmp -s "$work/report.txt" "$E2E_TMP/old.txt" || fail "the earlier report changed"
echo "ok: the stalled save ended in the error box after $waited s"
e2e_key Return
sleep 0.3
e2e_running || fail "the program ended after the error box"
kill "$tracer" # detached, the held flush goes on
wait "$tracer" 2>/dev/null || true
kill -KILL "$PROGRAM_PID"
e2e_wait_exit
# The abandoned copy had no name yet: nothing but the report remains.
[[ "$(ls -A "$work")" == report.txt ]] || fail "the folder holds $(ls -A "$work" | tr '\n' ' ')"
echo PASS

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save the window gave up waiting for still runs when the user, told "I/O error 110.", ends
# the program: the program waits for it to end, so the report is left whole, not the new one
# over the old one's tail.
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

# A file with a second name is rewritten in place; its shortening, the rewrite's last step, is
# held past the window's patience.
head -c 100000 /dev/urandom >"$work/report.txt"
ln "$work/report.txt" "$work/second name.txt"
e2e_start "$program"
tracer_log="$E2E_TMP/strace.log"
strace -qq -f -o "$tracer_log" -e trace=ftruncate -e inject=ftruncate:delay_enter=$(((patience + 6) * 1000000)) \
    -p "$(ls /proc/"$PROGRAM_PID"/task | paste -sd,)" &
tracer=$!
E2E_PIDS+=("$tracer")
sleep 0.5
e2e_click_control Bzapisz
e2e_wait_other_window >/dev/null
e2e_type report.txt
e2e_key Return
sleep 0.5
e2e_key alt+y # "Yes" to the dialog's question whether to replace it
e2e_wait_until 10 grep -q ftruncate "$tracer_log" || fail "the rewrite did not reach its shortening"
error_box() {
    local box
    box="$(e2e_other_window)"
    [[ -n "$box" && "$(xdotool getwindowname "$box")" == "$title" ]]
}
e2e_wait_until $((patience + 5)) error_box || fail "no error box within $((patience + 5)) s"
e2e_key Return
sleep 0.3
kill -TERM "$PROGRAM_PID"
e2e_wait_until 20 e2e_ended || fail "SIGTERM after the abandoned save did not end the program"
status=0
wait "$PROGRAM_PID" || status=$?
wait "$tracer" || true
((status == 128 + 15)) || fail "the program ended with $status, not by SIGTERM"
size=$(stat -c %s "$work/report.txt")
((size < 100000)) || fail "the report was left $size bytes: the new one over the old one's tail"
[[ "$(head -c 11 "$work/report.txt")" == "Liczba pyta" ]] || fail "the report does not begin as a report"
[[ "$(tail -c 2 "$work/report.txt" | od -An -tx1 | tr -d ' ')" == 0d0a ]] ||
    fail "the report does not end its last line"
[[ "$(ls -A "$work" | tr '\n' ' ')" == "report.txt second name.txt " ]] ||
    fail "the folder holds $(ls -A "$work" | tr '\n' ' ')"
echo "ok: ending the program after an abandoned rewrite waits until the report is whole ($size bytes)"
echo PASS

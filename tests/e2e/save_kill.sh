#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A request to end the real program, with all its threads, waits for the file being saved: every
# thread holds the requests from the start; SIGTERM in the middle of rewriting a report in place
# (held there by a tracer) ends the program once the report is whole; one that comes while a box
# waits for the user ends it at once.
source "$(dirname "$0")/lib.sh"
need_tools strace
strace -qq -o /dev/null true 2>/dev/null || skip_or_fail "tracing is not allowed here"
program="$1"
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work" # the save dialog opens in the current folder
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" # LeakSanitizer fails traced

# Every thread of the program holds SIGTERM, SIGHUP, SIGINT and SIGQUIT.
e2e_start "$program"
threads=0
for status in /proc/"$PROGRAM_PID"/task/*/status; do
    blocked=$((16#$(awk '/^SigBlk:/ { print $2 }' "$status")))
    for signal in 15 1 2 3; do
        (((blocked >> (signal - 1)) & 1)) || fail "thread $(basename "$(dirname "$status")") does not hold signal $signal"
    done
    threads=$((threads + 1))
done
((threads > 1)) || fail "the program runs one thread only: the test would prove nothing"
echo "ok: all $threads threads hold the requests to end"

# A box waiting for the user does not keep the program from ending.
e2e_click_control BKoniec
e2e_wait_other_window >/dev/null
kill -TERM "$PROGRAM_PID"
e2e_wait_until 3 e2e_ended || fail "SIGTERM with the box open did not end the program"
status=0
wait "$PROGRAM_PID" || status=$?
((status == 128 + 15)) || fail "with the box open the program ended with $status, not by SIGTERM"
echo "ok: SIGTERM with the end box open ends the program"

# A file with a second name is rewritten in place; its shortening is held for two seconds, and
# SIGTERM comes meanwhile.
head -c 100000 /dev/urandom >"$work/report.txt"
ln "$work/report.txt" "$work/second name.txt"
e2e_start "$program"
tracer_log="$E2E_TMP/strace.log"
strace -qq -f -o "$tracer_log" -e trace=ftruncate -e inject=ftruncate:delay_enter=2000000 \
    -p "$(ls /proc/"$PROGRAM_PID"/task | paste -sd,)" &
tracer=$!
sleep 0.5
e2e_click_control Bzapisz
dialog="$(e2e_wait_other_window)"
e2e_type report.txt
e2e_key Return
sleep 0.5
e2e_key alt+y # "Yes" to the dialog's question whether to replace it
e2e_wait_until 10 grep -q ftruncate "$tracer_log" || fail "the rewrite did not reach its shortening"
kill -TERM "$PROGRAM_PID"
e2e_wait_until 10 e2e_ended || fail "SIGTERM during the rewrite did not end the program"
status=0
wait "$PROGRAM_PID" || status=$?
wait "$tracer" || true
((status == 128 + 15)) || fail "the program ended with $status, not by SIGTERM"
size=$(stat -c %s "$work/report.txt")
((size < 100000)) || fail "the report was left $size bytes: the new one over the old one's tail"
[[ "$(head -c 11 "$work/report.txt")" == "Liczba pyta" ]] || fail "the report does not begin as a report"
[[ "$(tail -c 2 "$work/report.txt" | od -An -tx1 | tr -d ' ')" == 0d0a ]] || fail "the report does not end its last line"
cmp -s "$work/report.txt" "$work/second name.txt" || fail "the second name lost the link"
[[ "$(ls -A "$work" | tr '\n' ' ')" == "report.txt second name.txt " ]] ||
    fail "the folder holds $(ls -A "$work" | tr '\n' ' ')"
echo "ok: SIGTERM during a rewrite in place waits until the report is whole ($size bytes)"
echo PASS

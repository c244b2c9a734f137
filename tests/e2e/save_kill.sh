#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A request to end the real program, with all its threads, waits for the file being saved: every
# thread holds the requests from the start; SIGTERM in the middle of rewriting a report in place
# (held there by a tracer) ends the program once the report is whole; one that comes while a box
# waits for the user ends it at once.
source "$(dirname "$0")/lib.sh"
e2e_traced_save_folder
program="$1"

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
e2e_terminate "with the box open" 3
echo "ok: SIGTERM with the end box open ends the program"

# A file with a second name is rewritten in place; its shortening is held for two seconds, and
# SIGTERM comes meanwhile.
e2e_linked_report "$work"
e2e_start "$program"
e2e_hold_call ftruncate 2000000
e2e_ask_to_replace report.txt
e2e_key alt+y
e2e_wait_until 10 grep -q ftruncate "$E2E_TRACER_LOG" || fail "the rewrite did not reach its shortening"
e2e_terminate "during the rewrite" 10
e2e_expect_whole_rewrite "$work"
echo PASS

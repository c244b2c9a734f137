#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A medium that stops answering in the middle of a save (the copy's flush held by a tracer for a
# minute, as a share whose server stopped holds it): the window still draws itself when it is
# shown anew, and after the stated 20 seconds the error box comes while the program lives on,
# the earlier report untouched and nothing else in the folder.
source "$(dirname "$0")/lib.sh"
e2e_traced_save_folder
program="$1"
patience=20
head -c 4096 /dev/urandom >"$E2E_TMP/old.txt"
cp "$E2E_TMP/old.txt" "$work/report.txt"

e2e_start "$program"
e2e_hold_call fsync 60000000
e2e_ask_to_replace report.txt
e2e_key alt+y
e2e_wait_until 10 grep -q fsync "$E2E_TRACER_LOG" || fail "the save did not reach its flush"
start=$(date +%s)

sleep 1 # well into the stall
e2e_expect_window_draws "while the save waits"

e2e_wait_until $((patience + 10)) e2e_error_box_shown || fail "no error box within $((patience + 10)) s"
waited=$(($(date +%s) - start))
((waited >= patience - 2)) || fail "the error box came after $waited s, before the stated limit"
e2e_running || fail "the program ended"
cmp -s "$work/report.txt" "$E2E_TMP/old.txt" || fail "the earlier report changed"
echo "ok: the stalled save ended in the error box after $waited s"
e2e_dismiss_error_box "the stalled save"
e2e_release_calls # the held flush goes on
kill -KILL "$PROGRAM_PID"
e2e_wait_exit
# The abandoned copy had no name yet: nothing but the report remains.
[[ "$(ls -A "$work")" == report.txt ]] || fail "the folder holds $(ls -A "$work" | tr '\n' ' ')"
echo PASS

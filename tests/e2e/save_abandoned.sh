#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save the window gave up waiting for still runs when the user, told "I/O error 110.", ends
# the program: the program waits for it to end, so the report is left whole, not the new one
# over the old one's tail.
source "$(dirname "$0")/lib.sh"
e2e_traced_save_folder
program="$1"
patience=20

# A file with a second name is rewritten in place; its shortening, the rewrite's last step, is
# held past the window's patience.
e2e_linked_report "$work"
e2e_start "$program"
e2e_hold_call ftruncate $(((patience + 6) * 1000000))
e2e_ask_to_replace report.txt
e2e_key alt+y
e2e_wait_until 10 grep -q ftruncate "$E2E_TRACER_LOG" || fail "the rewrite did not reach its shortening"
e2e_wait_until $((patience + 5)) e2e_error_box_shown || fail "no error box within $((patience + 5)) s"
e2e_dismiss_error_box "the abandoned save"
e2e_terminate "after the abandoned save" 20
e2e_expect_whole_rewrite "$work"
echo PASS

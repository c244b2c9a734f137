#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With no print server, "Drukuj i koniec" answered Yes shows the error box and the program
# stays open.
source "$(dirname "$0")/lib.sh"
program="$1"

CUPS_SERVER="$E2E_TMP/no-cups.sock" e2e_start "$program"
e2e_click_control Bdruk
question="$(e2e_wait_other_window)"
e2e_key Return # Yes
error="$(e2e_wait_error_box "after Yes" "$question")"
title="$(e2e_error_title "$program")"
[[ "$(xdotool getwindowname "$error")" == "$title" ]] || fail "the error box is not titled $title"
e2e_dismiss_error_box "after Yes"
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With no print server, "Drukuj i koniec" answered Yes shows the error box and the program
# stays open.
source "$(dirname "$0")/lib.sh"
program="$1"

CUPS_SERVER="$E2E_TMP/no-cups.sock" e2e_start "$program"
e2e_click 236 383 # "Drukuj i koniec"
question="$(e2e_wait_other_window)"
e2e_key Return # Yes
error=""
for _ in $(seq 400); do
    error="$(e2e_other_window)"
    [[ -n "$error" && "$error" != "$question" ]] && break
    error=""
    sleep 0.05
done
[[ -n "$error" ]] || fail "no error box after Yes"
e2e_running || fail "the program ended"
# Titled as the application: the program file's name up to its first full stop, in lower case
# after the first letter.
name="$(basename "$program")"
name="${name%%.*}"
rest="${name:1}"
title="${name:0:1}${rest,,}"
[[ "$(xdotool getwindowname "$error")" == "$title" ]] || fail "the error box is not titled $title"
e2e_key Return # OK
sleep 0.3
e2e_running || fail "the program ended after the error"
[[ -z "$(e2e_other_window)" ]] || fail "the error box is still open"
echo "PASS"

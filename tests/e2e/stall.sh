#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program stopped (SIGSTOP) 0.5 s into a 2 s question for 3.2 s, and "Pauza" clicked
# 0.3 s after it runs again: the question the child saw is the one paused, and no question
# that was never on screen is judged. The history, saved afterwards, begins with the pause.
# The question has 1.5 s left when the program runs again, ample for xdotool's own start.
source "$(dirname "$0")/lib.sh"
program="$1"
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work" # the save dialog opens in the current folder
e2e_start "$program"

e2e_click_control CzasMax
e2e_key $(printf 'Down %.0s' $(seq 18))
# Clicks without the helpers' pause: the times below are the test.
start="$(control_centre "$E2E_DESIGN_CENTRES" BStart)"
pause="$(control_centre "$E2E_DESIGN_CENTRES" Bpauza)"
xdotool mousemove --window "$WID" $start click 1
sleep 0.5
kill -STOP "$PROGRAM_PID"
sleep 3.2
kill -CONT "$PROGRAM_PID"
sleep 0.3
xdotool mousemove --window "$WID" $pause click 1
sleep 0.2

e2e_click_control BStart # saving is offered while running
e2e_save_report report.txt
e2e_end

first="$(iconv -f CP1250 -t UTF-8 report.txt | sed 's/\r$//' | sed -n 6p)"
[[ "$first" == "<pauza>" ]] ||
    fail "the history begins with '$first', not the pause: $(iconv -f CP1250 report.txt)"
echo "PASS"

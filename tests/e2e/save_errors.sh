#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saving from the real program under faults a user or the system can cause: a file-size limit
# below the report's size (prlimit) and a named pipe without a reader each end in the error box
# while the program lives on and leaves no file behind; then a save works as before.
source "$(dirname "$0")/lib.sh"
need_tools prlimit
program="$1"
work="$E2E_TMP/work"
mkdir -p "$work"
export XDG_CONFIG_HOME="$E2E_TMP/config" # the file dialog's memory stays the test's own
e2e_start "$program"

# Saves through the dialog under the name; prints the error box's id, or nothing when none came.
save_as() {
    if [[ -e "$1" ]]; then
        e2e_ask_to_replace "$1"
        e2e_key alt+y
    else
        e2e_name_the_save "$1"
    fi
    e2e_wait_until 5 dialog_answered || fail "the dialog did not close"
    echo "$E2E_OTHER_WINDOW"
}
# The dialog is gone, and the error box stands in its place or nothing does.
dialog_answered() {
    E2E_OTHER_WINDOW="$(e2e_other_window)"
    [[ -z "$E2E_OTHER_WINDOW" ]] || { [[ "$E2E_OTHER_WINDOW" != "$E2E_DIALOG" ]] && e2e_error_box_shown; }
}
expect_error_box() { # what, box id
    [[ -n "$2" ]] || fail "$1: no error box"
    e2e_running || fail "$1: the program ended"
    e2e_dismiss_error_box "$1"
}

# Writing past the limit raises SIGXFSZ, which would end a program that did not hold it.
prlimit --pid "$PROGRAM_PID" --fsize=100:unlimited
expect_error_box "file-size limit" "$(save_as "$work/report.txt")"
[[ -z "$(ls -A "$work")" ]] || fail "the limited save left $(ls -A "$work")"
prlimit --pid "$PROGRAM_PID" --fsize=unlimited:unlimited

# A pipe with no reader would hold the window in open() for ever.
mkfifo "$work/pipe"
start=$(date +%s)
expect_error_box "pipe without a reader" "$(save_as "$work/pipe")"
(($(date +%s) - start < 10)) || fail "the pipe held the window"
[[ "$(ls -A "$work")" == pipe ]] || fail "the pipe's save left $(ls -A "$work")"

[[ -z "$(save_as "$work/report.txt")" ]] || fail "the last save failed"
[[ -s "$work/report.txt" ]] || fail "no report was saved"
e2e_running || fail "saving ended the program"
echo "PASS"

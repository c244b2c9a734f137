#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing on the real program when the private print server fails it: the queue rejecting
# or pausing jobs, the server killed in the middle of the job, and the server stopped (as a
# printer gone to sleep) at the printer's look-up, where the progress box comes and Cancel ends
# it, and in the middle of the document. Each time an error box
# appears, within the limit where the server stopped answering, the program stays, nothing is
# printed, and the report saved afterwards holds the whole drill. Last, the program killed in
# the middle of a job leaves no file in its temporary folder. A slow network is made by
# delaying every send of the program's by 0.4 s. Until it prints, the program has neither its
# print module nor libcups in its memory, and it never has Qt Print Support.
here="$(dirname "$0")"
source "$here/lib.sh"
source "$here/cups.sh"
need_tools strace
program="$1"
answers=20

cups_pdf_folder
mkdir -p "$out"
stamp="$E2E_TMP/stamp"
touch "$stamp"
work="$E2E_TMP/work"
mkdir -p "$work"
# A server that stops answering is given up after 5 s, its job's cancel, with the question
# whether it printed all the same, after 1 s more; the rest is slack for strace and the box.
limit=10
progress_title=Drukowanie

# A stopped server would not end with the others.
trap 'kill -CONT "${E2E_PIDS[@]}" 2>/dev/null; e2e_cleanup' EXIT

mapped() { grep -E -c "$1" "/proc/$PROGRAM_PID/maps" || true; }

# Starts the program on a new private server, with a temporary folder of its own, and answers
# questions; the drill is paused, with a pause line after the answers.
start_drilling() { # server folder name
    program_tmp="$E2E_TMP/tmp-$1"
    mkdir -p "$program_tmp"
    cups_start_drilling "$1" "$answers" TMPDIR="$program_tmp"
    e2e_click_control Bpauza
}

# The top-level windows of the program other than its main window and the progress box.
box_other_than_progress() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null | grep -vx "$WID"); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$progress_title" ]] && { echo "$id"; return; }
    done
    true
}

now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
# What the first argument names came within the seconds given of the time given, and when.
expect_within() { # what, seconds, since
    local took
    took="$(seconds_since "$3")"
    awk -v t="$took" -v l="$2" 'BEGIN { exit !(t <= l) }' || fail "$1 came after $took s, not within $2 s"
    echo "$1 after $took s"
}

slow_sends() {
    strace -f -qq -o /dev/null -p "$PROGRAM_PID" -e trace=sendto \
        -e inject=sendto:delay_enter=400000 &
    strace_pid=$!
    E2E_PIDS+=("$strace_pid")
    sleep 1 # attached
}

# Detaches strace, without which the sanitized build cannot check for leaks at exit.
normal_sends() {
    [[ -n "${strace_pid:-}" ]] || return 0
    kill "$strace_pid"
    wait "$strace_pid" 2>/dev/null || true
    strace_pid=""
}

ask_to_print() {
    cups_print_yes
    question="$PRINT_QUESTION"
    asked_at="$(now)"
}

job_waiting() { [[ -n "$(lpstat -h "$CUPS_SOCKET" -o PDF 2>/dev/null)" ]]; }
wait_for_job() { e2e_wait_until 20 job_waiting || fail "no job reached the server"; }
no_job_waiting() { ! job_waiting; }

error_box_shown() {
    error="$(box_other_than_progress)"
    [[ -n "$error" && "$error" != "$question" ]]
}

# The error box stands over the running program, within the given seconds of the time given
# when there is a limit; after OK the drill goes on where it was.
expect_error() { # case name, [seconds, since]
    local name="$1" within="${2:-}" since="${3:-}" error=""
    e2e_wait_until 30 error_box_shown || fail "$name: no error box"
    [[ -z "$within" ]] || expect_within "$name: the error box" "$within" "$since"
    e2e_running || fail "$name: the program ended"
    normal_sends
    e2e_key Return # OK
}

expect_error_and_save() { # case name, [seconds, since]
    expect_error "$@"
    save_and_end "$1"
}

# The drill goes on where it was, and its report, saved now, holds every answer.
save_and_end() { # case name
    local name="$1"
    e2e_click_control BStart # saving is offered while running
    e2e_save_report "$work/$name.txt"
    e2e_running || fail "$name: the program ended after the error"
    local history
    history="$(iconv -f CP1250 -t UTF-8 "$work/$name.txt" | tr -d '\r' | tail -n +6)"
    [[ "$(grep -c '(BŁĄD!!!)$' <<<"$history")" == "$answers" && "$(tail -n1 <<<"$history")" == "<pauza>" ]] ||
        fail "$name: the saved history is not the drill's: $history"
    e2e_end "$name"
    echo "PASS: $name"
}

start_drilling rejecting
[[ "$(mapped 'libtarvelio-print|libcups')" == 0 ]] || fail "printing is loaded before it prints"
cupsreject -h "$CUPS_SOCKET" PDF
ask_to_print
expect_error rejecting
[[ "$(mapped libcups)" -gt 0 ]] || fail "printing is not loaded after it printed"
[[ "$(mapped libQt6PrintSupport)" == 0 ]] || fail "Qt Print Support is loaded"
save_and_end rejecting
[[ -z "$(lpstat -h "$CUPS_SOCKET" -W all -o PDF)" ]] || fail "rejecting: a job exists"

# A paused queue takes the job and would hold it: nothing is printed, and the program stays.
start_drilling paused
cupsdisable -h "$CUPS_SOCKET" -r "Paper jam" PDF
ask_to_print
expect_error_and_save paused
[[ -z "$(lpstat -h "$CUPS_SOCKET" -o PDF)" ]] || fail "paused: a job waits on the queue"

# The progress box comes within a second of Yes while the server does not answer, and Cancel
# gives the window back at once: the box goes, no error follows, the program stays.
progress_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$progress_title" ]] && { echo "$id"; return; }
    done
    true
}
progress_shown() { [[ -n "$(progress_window)" ]]; }
progress_gone() { ! progress_shown; }
start_drilling cancel-connecting
kill -STOP "$CUPSD_PID"
ask_to_print
e2e_wait_until 5 progress_shown || fail "cancel-connecting: no progress box"
expect_within "cancel-connecting: the progress box" 1.0 "$asked_at"
# As from a keyboard, to the box, which has the focus: the box goes on the key's press, and the
# click straight after it is the window's own.
xdotool key Escape
cancelled_at="$(now)"
e2e_click_control BStart # the drill goes on
e2e_wait_until 5 progress_gone || fail "cancel-connecting: the progress box stays"
expect_within "cancel-connecting: the window's return" 0.5 "$cancelled_at"
sleep 6 # past the limit: no error box follows a cancel
[[ -z "$(box_other_than_progress)" ]] || fail "cancel-connecting: a box after the cancel"
e2e_running || fail "cancel-connecting: the program ended"
kill -CONT "$CUPSD_PID"
save_and_end cancel-connecting

# Cancelled with its job on a server that has stopped, the job's cancel waits in the background:
# printing again at once shows its box within a second of Yes, as the first time.
start_drilling print-again
slow_sends
ask_to_print
wait_for_job
kill -STOP "$CUPSD_PID"
normal_sends
e2e_wait_until 5 progress_shown || fail "print-again: no progress box"
xdotool key Escape
e2e_wait_until 5 progress_gone || fail "print-again: the progress box stays"
ask_to_print
e2e_wait_until 5 progress_shown || fail "print-again: no second progress box"
expect_within "print-again: the second progress box" 1.0 "$asked_at"
xdotool key Escape
e2e_wait_until 5 progress_gone || fail "print-again: the second progress box stays"
kill -CONT "$CUPSD_PID"
save_and_end print-again

start_drilling killed-server
slow_sends
ask_to_print
wait_for_job
kill -KILL "$CUPSD_PID"
expect_error_and_save killed-server

start_drilling stopped-lookup
kill -STOP "$CUPSD_PID"
ask_to_print
expect_error_and_save stopped-lookup "$limit" "$asked_at"
kill -CONT "$CUPSD_PID"

start_drilling stopped-document
slow_sends
ask_to_print
wait_for_job
kill -STOP "$CUPSD_PID"
stopped_at="$(now)"
normal_sends # the rest of the document goes as fast as the stopped server's socket takes it
expect_error_and_save stopped-document "$limit" "$stopped_at"
kill -CONT "$CUPSD_PID"

start_drilling killed-program
slow_sends
ask_to_print
wait_for_job
kill -KILL "$PROGRAM_PID"
e2e_wait_exit
left="$(ls -A "$program_tmp")"
[[ -z "$left" ]] || fail "killed-program: left in its temporary folder: $left"
e2e_wait_until 10 no_job_waiting || true
echo "PASS: killed-program"

# By time: the servers' job ids start at 1 and say nothing of other runs' files.
printed="$(find "$out" -mindepth 1 -maxdepth 1 -newer "$stamp")"
[[ -z "$printed" ]] || fail "printed after all: $printed"

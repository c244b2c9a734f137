#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The print back-end's tests (the program given) against a live private print server, a fresh
# one for each test, as some of them stop it.
[[ "$EUID" -eq 0 ]] || { echo "SKIP: a CUPS server of its own needs root"; exit 77; }
here="$(dirname "$0")"
source "$here/lib.sh"
source "$here/cups.sh"
tests="$1"
export QT_QPA_PLATFORM=offscreen

names="$("$tests" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')"
[[ -n "$names" ]] || fail "no tests listed"
n=0
for name in $names; do
    n=$((n + 1))
    cups_start "cups$n"
    CUPS_SERVER="$CUPS_SOCKET" CUPSD_PID="$CUPSD_PID" CUPS_SPOOL="$CUPS_SPOOL" LC_ALL=C "$tests" --gtest_filter="$name" || fail "$name"
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
done
echo "PASS: $n tests"

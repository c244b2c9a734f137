#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The print back-end's tests (the program given) against a live private print server, a fresh
# one for each test, as some of them stop it, with two driverless printers behind it and the
# delaying proxy at hand.
here="$(dirname "$0")"
source "$here/lib.sh"
source "$here/cups.sh"
need_tools pdfinfo pdftotext python3
tests="$1"
export QT_QPA_PLATFORM=offscreen
export DELAYING_PROXY="$here/../support/delaying_proxy.py"

# The queue "PDF" writes into cups-pdf's shared folder: taken while these tests print, and what
# they printed there removed again.
cups_pdf_folder
stamp="$E2E_TMP/stamp"
touch "$stamp"
trap 'find "$out" -maxdepth 1 -type f -newer "$stamp" -delete 2>/dev/null; e2e_cleanup' EXIT

names="$("$tests" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')"
[[ -n "$names" ]] || fail "no tests listed"
ipp_printers_start
n=0
for name in ${TESTS_FILTER:-$names}; do
    n=$((n + 1))
    cups_start "cups$n"
    CUPS_SERVER="$CUPS_SOCKET" CUPSD_PID="$CUPSD_PID" CUPS_SPOOL="$CUPS_SPOOL" LC_ALL=C "$tests" --gtest_filter="$name" ||
        { cat "$E2E_TMP/cups$n/log/error_log" >&2; fail "$name"; }
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
done
echo "PASS: $n tests"

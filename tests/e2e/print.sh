#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Drukuj i koniec" answered Yes prints a report with a long history on the default printer, a
# cups-pdf queue of a private CUPS server, and ends the program; the PDF of that job has the
# layout's pages, as E2E_REPORT_PAGES counts them with the program's own layout. Once with a
# usable temporary folder and once with a full one, which the program does not need. The PDF is
# found by its job id and removed.
here="$(dirname "$0")"
source "$here/lib.sh"
source "$here/cups.sh"
need_tools pdfinfo
program="$1"

history_lines=100
# The page the program lays the report out on for this queue, in 1200 dpi pixels: A4 less the
# 10-point margins of a queue that claims none, and Liberation Mono's line height at 18 points.
expected="$("${E2E_REPORT_PAGES:?names the program that counts the pages of the layout}" "$history_lines" 13699 340)" ||
    fail "the layout's pages were not counted"

cups_pdf_folder

# A temporary folder with no room left, unmounted before the files are removed.
full_tmp="$E2E_TMP/full-tmp"
mkdir -p "$full_tmp"
mount -t tmpfs -o size=64k tarvelio-e2e "$full_tmp" || fail "no tmpfs for a full folder"
trap 'umount --lazy "$full_tmp"; e2e_cleanup' EXIT
dd if=/dev/zero of="$full_tmp/filler" bs=4k 2>/dev/null || true
[[ "$(df --output=avail "$full_tmp" | tail -n1 | tr -d ' ')" == 0 ]] || fail "the folder is not full"

queue_empty() { [[ -z "$(lpstat -h "$CUPS_SOCKET" -o PDF)" ]]; }

print_report() { # case name, then VARIABLE=VALUE for the program
    local name="$1"
    shift
    local stamp="$E2E_TMP/stamp-$name"
    touch "$stamp"
    cups_start_drilling "cups-$name" "$history_lines" "$@"
    cups_print_yes
    e2e_wait_clean_exit "$name"

    local jobs=""
    e2e_wait_until 30 queue_empty || true
    queue_empty && jobs="$(lpstat -h "$CUPS_SOCKET" -W completed -o PDF | awk '{ print $1 }')"
    [[ "$jobs" =~ ^PDF-[0-9]+$ ]] || fail "$name: not one finished job but '$jobs'"
    local id="${jobs#PDF-}" pdf
    pdf="$(find "$out" -maxdepth 1 -name "*job_$id.pdf" -newer "$stamp")"
    [[ -n "$pdf" && "$pdf" != *$'\n'* ]] ||
        { cat "$E2E_TMP/cups-$name/log/"* >&2; fail "$name: not one PDF of job $id but '$pdf'"; }
    local pages
    pages="$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')"
    rm -f "$pdf"
    [[ "$pages" == "$expected" ]] || fail "$name: the printout has $pages pages, the layout $expected"
    echo "PASS: $name: job $id, $pages pages"
}

print_report usable-tmp
print_report full-tmp TMPDIR="$full_tmp"

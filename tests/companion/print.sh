#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child's sheet printed by keys alone on the default queue of a private CUPS server, a raw
# queue of a driverless printer (ippeveprinter) that keeps what it is given: one page, on the
# queue's paper, with the child's name in it. Needs root for the server.
# Usage: print.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/lib.sh"
source "$here/../e2e/cups.sh"
need_tools pdfinfo pdftotext
program="$(realpath "$1")"
source "$here/class_folder.sh"

cups_start
ipp_printers_start
lpadmin -h "$CUPS_SOCKET" -p Eve -E -v "ipp://localhost:$PDF_PRINTER_PORT/ipp/print"
lpadmin -h "$CUPS_SOCKET" -d Eve

e2e_start_x
mkdir -p "$E2E_TMP/home" "$E2E_TMP/config"
HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" CUPS_SERVER="$CUPS_SOCKET" QT_QPA_PLATFORM=xcb \
    "$program" "$class" >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
window_shown() {
    WID="$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name 'wyniki klasy' 2>/dev/null | head -n1 || true)"
    [[ -n "$WID" ]]
}
e2e_wait_until 20 window_shown || { cat "$E2E_TMP/program.log" >&2; fail "no window appeared"; }
xdotool windowfocus --sync "$WID"
sleep 0.5

# Enter on the table's first row chooses Ania; Ctrl+P prints her sheet.
e2e_key Return ctrl+p
printed() { find "$E2E_TMP/ipp/spool" -name '*.pdf' -size +1k | grep -q .; }
e2e_wait_until 30 printed || { cat "$E2E_TMP/program.log" "$E2E_TMP/ipp/pdf.log" >&2; fail "the printer got no PDF"; }
pdf="$(find "$E2E_TMP/ipp/spool" -name '*.pdf' | head -n1)"
pages="$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')"
[[ "$pages" == 1 ]] || fail "the printout has $pages pages"
pdftotext "$pdf" - | grep -q "Wyniki ćwiczeń: Ania Kowalska" || fail "the printout does not name Ania"
e2e_key ctrl+q
e2e_wait_clean_exit
echo "PASS: one page for Ania"

#!/bin/bash
# "Drukuj i koniec" answered Yes prints a report with a long history on the default printer, a
# cups-pdf queue of a private CUPS server, and ends the program; the PDF has the layout's pages.
[[ "$EUID" -eq 0 ]] || { echo "SKIP: a CUPS server of its own needs root"; exit 77; }
here="$(dirname "$0")"
source "$here/lib.sh"
source "$here/cups.sh"
program="$1"

# Pages of the report layout for n lines: 18-point lines at x 50 from y 50, a step near 90
# pixels but never less than the line height, the summary's five lines on the first page, a
# new page when a line would not lie whole on the page or L - 1 history lines fill it.
layout_pages() { # lines, page height, line height
    local lines="$1" height="$2" line="$3"
    local per_page=$((height / 90)) step pages=1 on_page=0 i y
    step=$((height / per_page > line ? height / per_page : line))
    for ((i = 0; i < lines; i++)); do
        y=$((50 + on_page * step))
        if ((i > 5 && on_page >= per_page - 1 || y + line > height)); then
            pages=$((pages + 1)) on_page=0
        fi
        on_page=$((on_page + 1))
    done
    echo "$pages"
}

cups_start
history_lines=100
# What Qt reports for this queue at the printer's resolution (1200 dpi): A4 less its 10-point
# margins, and Liberation Mono's line height at 18 points.
expected="$(layout_pages $((5 + history_lines)) 13699 340)"

# cups-pdf writes every job of root into one folder, shared with any other run of this test.
out="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | head -n1)"
out="${out//\$\{HOME\}/$HOME}"
exec 9>/tmp/tarvelio-e2e-print.lock
flock 9
mkdir -p "$out"
before="$E2E_TMP/before"
ls -1 "$out" >"$before"

CUPS_SERVER="$CUPS_SOCKET" e2e_start "$program"
e2e_click 236 160 # "Start", which leaves the focus on the window
for _ in $(seq $((history_lines / 10))); do
    e2e_key Return Return Return Return Return Return Return Return Return Return
done
e2e_click 236 383 # "Drukuj i koniec"
e2e_wait_other_window >/dev/null
e2e_key Return # Yes
e2e_wait_exit

pdf=""
for _ in $(seq 600); do
    if [[ -z "$(lpstat -h "$CUPS_SOCKET" -o PDF)" ]]; then
        pdf="$(ls -1t "$out" | grep -vxFf "$before" | head -n1 || true)"
        [[ -n "$pdf" ]] && break
    fi
    sleep 0.05
done
[[ -n "$pdf" ]] || { cat "$E2E_TMP/cups/log/"* >&2; fail "no PDF came out of the queue"; }
pages="$(pdfinfo "$out/$pdf" | sed -n 's/^Pages:[[:space:]]*//p')"
rm -f "$out/$pdf"
[[ "$pages" == "$expected" ]] || fail "the printout has $pages pages, the layout $expected"
echo "PASS: $pages pages printed"

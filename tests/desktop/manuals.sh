#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each Polish manual page tells what the English one does: the same sections in the same order,
# each with as many entries.
# Usage: manuals.sh DESKTOP-SOURCE-FOLDER
set -euo pipefail
folder="$1"
declare -A polish=(
    [NAME]=NAZWA [SYNOPSIS]=SKŁADNIA [DESCRIPTION]=OPIS ["THE WINDOW"]=OKNO [KEYS]=KLAWISZE
    ["THE REPORT"]=RAPORT [ENVIRONMENT]=ŚRODOWISKO ["EXIT STATUS"]="KOD ZAKOŃCZENIA"
    ["SEE ALSO"]="ZOBACZ TAKŻE" [OPTIONS]=OPCJE ["THE FILES READ"]="CZYTANE PLIKI"
)
# Each section's name and its number of .TP entries, one section a line.
outline() {
    awk '/^\.SH / { if (name != "") print name ": " entries; name = substr($0, 5); entries = 0 }
         /^\.TP/ { entries++ }
         END { print name ": " entries }' "$1"
}
for page in tarvelio tarvelio-wyniki; do
    english="$(outline "$folder/$page.1.in")"
    expected=""
    while IFS= read -r line; do
        name="${line%: *}"
        [[ -n "${polish[$name]:-}" ]] || { echo "FAIL: $page: no Polish name for the section $name"; exit 1; }
        expected+="${polish[$name]}: ${line##*: }"$'\n'
    done <<<"$english"
    if ! diff <(printf '%s' "$expected") <(outline "$folder/$page.pl.1.in"); then
        echo "FAIL: $page: the Polish manual's sections (>) differ from the English one's (<, in Polish)"
        exit 1
    fi
done
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion as its users meet it: the table without a display, then the window under a
# private X server with a session bus and the AT-SPI registry, read as a screen reader reads it,
# driven by real keys, photographed, and closed leaving its home and settings as empty as they
# were. Usage: window.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/need.sh"
need_tools dbus-run-session /usr/libexec/at-spi-bus-launcher iconv
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_or_fail "the system's Python lacks pyatspi (python3-pyatspi)"
if [[ -z "${E2E_BUS_DIR:-}" ]]; then
    bus_dir="$(mktemp -d)"
    status=0
    E2E_BUS_DIR="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" dbus-run-session -- bash "$here/window.sh" "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
fi
source "$here/../e2e/lib.sh"
program="$(realpath "$1")"
shot="$(realpath -m "${2:-$E2E_TMP/shot.png}")"

# A class folder as a teacher keeps it: reports as the drill writes them (Windows-1250, CR LF),
# a copy of one converted to UTF-8 (the same session), and files that are no reports.
class="$E2E_TMP/klasa 3b"
mkdir -p "$class"
report() { # file, lines...
    local file="$1"
    shift
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1250 >"$class/$file"
}
rule="---------------------------------------------------"
report "Ania_Kowalska_2026-03-02.txt" "Liczba pytań: 6" "Liczba prawidłowych odpowiedzi: 2" \
    "Liczba błędnych odpowiedzi: 4" "Wynik: 33.3%" "$rule" " 7 *  8 = 56 (OK)" " 7 *  8 = 54 (BŁĄD!!!)" \
    " 7 *  8 = 54 (BŁĄD!!!)" " 7 *  8 = 48 (BŁĄD!!!)" " 7 *  8 =    (BŁĄD!!!)" "12 + 30 = 42 (OK)"
report "Bartek_Nowak_2026-03-02.txt" "Liczba pytań: 2" "Liczba prawidłowych odpowiedzi: 2" \
    "Liczba błędnych odpowiedzi: 0" "Wynik: 100.0%" "$rule" "56 :  8 =  7 (OK)" " 6 *  7 = 42 (OK)"
report "Celina_Wiśniewska_2026-03-01.txt" "Liczba pytań: 2" "Liczba prawidłowych odpowiedzi: 1" \
    "Liczba błędnych odpowiedzi: 1" "Wynik: 50.0%" "$rule" "45 - 12 = 33 (OK)" "45 - 12 = 34 (BŁĄD!!!)"
report "Celina_Wiśniewska_2026-03-09.txt" "Liczba pytań: 2" "Liczba prawidłowych odpowiedzi: 2" \
    "Liczba błędnych odpowiedzi: 0" "Wynik: 100.0%" "$rule" "45 - 12 = 33 (OK)" " 9 *  9 = 81 (OK)"
iconv -f CP1250 -t UTF-8 "$class/Bartek_Nowak_2026-03-02.txt" >"$class/Bartek_Nowak_2026-03-02 (UTF-8).txt"
printf 'mleko\nchleb\n' >"$class/zakupy.txt"
: >"$class/pusty.txt"

# The table needs no display, and says which files it skipped.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --table "$class" >"$E2E_TMP/table.txt" 2>"$E2E_TMP/table.err" || status=$?
((status == 1)) || fail "--table exited with $status: $(cat "$E2E_TMP/table.err")"
grep -q "Celina Wiśniewska" "$E2E_TMP/table.txt" || fail "--table: $(cat "$E2E_TMP/table.txt")"
[[ "$(wc -l <"$E2E_TMP/table.err")" == 2 ]] || fail "--table's messages: $(cat "$E2E_TMP/table.err")"

e2e_start_x
home="$E2E_TMP/home" config="$E2E_TMP/config"
mkdir -p "$home" "$config"
cd "$E2E_TMP"
HOME="$home" XDG_CONFIG_HOME="$config" LANG=pl_PL.UTF-8 \
    /usr/bin/python3 "$here/window.py" "$program" "$class" "$shot"
for folder in "$home" "$config"; do
    left="$(cd "$folder" && find . -mindepth 1)"
    [[ -z "$left" ]] || fail "the run left in $folder: $left"
done
echo "PASS"

# SPDX-License-Identifier: GPL-3.0-or-later
# Source it after tests/e2e/lib.sh: makes the class folder the companion's end-to-end tests open,
# in E2E_TMP, and sets class to its path. Ania knows 7 x 8 once in five, Bartek answers all
# right, Celina has two sessions. As a teacher keeps it: reports as the drill writes them
# (Windows-1250, CR LF), a copy of one converted to UTF-8 (the same session), and files that are
# no reports.
need_tools iconv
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

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A short drill on the real program with real keys and clicks: the limit set to 1 s with the
# spin box, typed answers, a time-out, a pause, a report saved through the dialog and checked
# byte for byte against the history it holds, and "Koniec" answered with Enter. It runs in the
# locale E2E_LOCALE names (C.UTF-8 unless told) on the desktop E2E_SESSION names (sessions.sh),
# as the user E2E_USER names (root's own program unless told).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sessions.sh"
program="$1"
locale="${E2E_LOCALE:-C.UTF-8}"
need_locale "$locale"
case "$locale" in
pl_PL.*) separator="," ;;
*) separator="." ;;
esac
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work" # the save dialog opens in the current folder
[[ -z "${E2E_USER:-}" ]] || e2e_as_user "$E2E_USER"
e2e_session_start
e2e_start env LANG="$locale" LC_ALL="$locale" "$program"

e2e_click_control CzasMax
e2e_key $(printf 'Down %.0s' $(seq 20))
e2e_click_control BStart # which leaves the focus on the window
e2e_key 1 2 Return
e2e_key 3 Return
# A question times out unanswered: the history box shows a third line.
history_shows_line() {
    import -window "$WID" -depth 8 "$E2E_TMP/history.png" &&
        [[ "$(convert "$E2E_TMP/history.png" -crop 170x12+486+$((13 + 15 * ($1 - 1))) +repage \
            -format '%[fx:minima.intensity < 0.5]' info:)" == 1 ]]
}
e2e_wait_until 60 history_shows_line 3 || fail "no question timed out"
e2e_click_control Bpauza
e2e_click_control BStart # saving is offered while running
e2e_key 4 Return
e2e_save_report report.txt
e2e_running || fail "saving ended the program"

e2e_end
owner="$(stat -c %U report.txt)"
[[ "$owner" == "${E2E_USER:-$(id -un)}" ]] || fail "the report belongs to $owner"

# The history as saved: CR LF after every line, in Windows-1250.
iconv -f CP1250 -t UTF-8 report.txt | sed 's/\r$//' >history.txt
[[ "$(tr -cd '\r' <report.txt | wc -c)" == "$(wc -l <report.txt)" ]] || fail "a line lacks CR LF"
tail -n +6 history.txt >lines.txt

# Each judged line's verdict follows from the question and the answer it shows.
asked=0 right=0 timed_out=0 typed=0
while IFS= read -r line; do
    [[ "$line" == "<pauza>" ]] && continue
    [[ "$line" =~ ^\ *([0-9]+)\ ([-+*:])\ +([0-9]+)\ =\ +([0-9]*)\ \((OK|BŁĄD!!!)\)$ ]] ||
        fail "not a history line: '$line'"
    a="${BASH_REMATCH[1]}" sign="${BASH_REMATCH[2]}" b="${BASH_REMATCH[3]}"
    answer="${BASH_REMATCH[4]}" verdict="${BASH_REMATCH[5]}"
    case "$sign" in
    +) expected=$((a + b)) ;; -) expected=$((a - b)) ;; '*') expected=$((a * b)) ;; :) expected=$((a / b)) ;;
    esac
    ok="BŁĄD!!!"
    [[ -n "$answer" && "$answer" == "$expected" ]] && ok="OK" && right=$((right + 1))
    [[ "$verdict" == "$ok" ]] || fail "wrong verdict: '$line'"
    [[ -z "$answer" ]] && timed_out=$((timed_out + 1))
    [[ "$answer" =~ ^(12|3|4)$ ]] && typed=$((typed + 1))
    asked=$((asked + 1))
done <lines.txt
grep -qx "<pauza>" lines.txt || fail "no pause in the history"
((timed_out >= 1)) || fail "no question timed out"
((typed >= 2)) || fail "the typed answers are missing"

# The summary: the question on screen while saving counts as asked and wrong.
asked=$((asked + 1))
tenths=$(((right * 2000 + asked) / (2 * asked)))
{
    echo "Liczba pytań: $asked"
    echo "Liczba prawidłowych odpowiedzi: $right"
    echo "Liczba błędnych odpowiedzi: $((asked - right))"
    echo "Wynik: $((tenths / 10))$separator$((tenths % 10))%"
    printf -- '-%.0s' $(seq 51)
    echo
    cat lines.txt
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP1250 >expected.txt
cmp expected.txt report.txt || {
    diff <(iconv -f CP1250 expected.txt) <(iconv -f CP1250 report.txt) >&2
    fail "the report differs from its history"
}
echo "PASS"

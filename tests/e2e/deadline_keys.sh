#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys typed 1 to 10 ms before a deadline are judged on the question they were typed for, 20 of
# 20: with the real program stopped across the deadline for 20 to 50 ms (E2E_HOLD=1), or with a
# screen reader's key listener that takes 5 ms a key (E2E_KEY_LISTENER=1: a session bus, the
# AT-SPI registry and a synchronous pyatspi listener of the test's own), on the desktop
# E2E_SESSION names (sessions.sh).
set -euo pipefail
source "$(dirname "$0")/../support/need.sh"
here="$(cd "$(dirname "$0")" && pwd)"
if [[ "${E2E_KEY_LISTENER:-}" == 1 && -z "${E2E_BUS_DIR:-}" ]]; then
    need_tools dbus-run-session /usr/libexec/at-spi-bus-launcher
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        skip_or_fail "the system's Python lacks pyatspi (python3-pyatspi)"
    bus_dir="$(mktemp -d)"
    status=0
    E2E_BUS_DIR="$bus_dir" HOME="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" \
        XDG_CONFIG_HOME="$bus_dir/config" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
fi
source "$here/lib.sh"
source "$here/sessions.sh"
program="$1"
trials=20
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work"
e2e_session_start
accessibility=()
if [[ "${E2E_KEY_LISTENER:-}" == 1 ]]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
    E2E_PIDS+=("$!")
    /usr/bin/python3 "$here/deadline_keys.py" listen >"$E2E_TMP/listener.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_wait_until 30 grep -q listening "$E2E_TMP/listener.log" ||
        fail "the key listener did not start: $(cat "$E2E_TMP/listener.log")"
    # Qt's accessibility bridge keeps a copy of each key until the listeners answer, and one
    # still unanswered when the program ends is never freed: no leak check of that run.
    accessibility=(env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
fi
E2E_RUN_AS=("${accessibility[@]}")
e2e_start "$program"
e2e_click_control CzasMax
e2e_key $(printf 'Down %.0s' $(seq 20))

eval "$(xdotool getwindowgeometry --shell "$WID")"
root() { # control
    local cx cy
    read -r cx cy <<<"$(control_centre "$E2E_DESIGN_CENTRES" "$1")"
    echo "$((X + cx)) $((Y + cy))"
}
stopped=0
[[ "${E2E_HOLD:-}" == 1 ]] && stopped="$PROGRAM_PID"
/usr/bin/python3 "$here/deadline_keys.py" "$(root BStart)" "$(root Bpauza)" "$trials" "$stopped" \
    >"$E2E_TMP/trials.txt"
(($(grep -c '^counts$' "$E2E_TMP/trials.txt") == trials)) ||
    fail "the machine let too many keys come after their deadline: $(sort "$E2E_TMP/trials.txt" | uniq -c)"

e2e_click_control BStart # saving is offered while running
e2e_save_report report.txt
e2e_end

# A trial that counts is one answer "7" and the pause; a late one may be anything up to its pause.
iconv -f CP1250 -t UTF-8 report.txt | sed 's/\r$//' | tail -n +6 >"$E2E_TMP/history.txt"
awk -v trials="$E2E_TMP/trials.txt" '
    { group = group $0 "\n" }
    $0 == "<pauza>" {
        if ((getline kind < trials) <= 0) exit
        ++trial
        if (kind == "counts" && group !~ /^[^\n]*= +7 \([^\n]*\n<pauza>\n$/) {
            printf "trial %d: %s", trial, group; bad = 1
        }
        group = ""
    }
    END { exit bad }' "$E2E_TMP/history.txt" ||
    fail "not every answer was judged on its question: $(cat "$E2E_TMP/history.txt")"
echo "PASS"

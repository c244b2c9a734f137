#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion as a blind teacher hears it: Orca on a desktop of the test's own reads the class
# table's rows and a grid cell in words, reached by keys alone.
# Usage: orca.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/need.sh"
source "$here/../e2e/orca_session.sh"
orca_session_needs
orca_session_own_bus "$here/orca.sh" "$@"
source "$here/../e2e/lib.sh"
program="$(realpath "$1")"
source "$here/class_folder.sh"
E2E_SESSION=openbox
source "$here/../e2e/sessions.sh"
e2e_session_start
orca_session_start

mkdir -p "$E2E_TMP/home" "$E2E_TMP/config"
HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$class" >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
window_shown() {
    WID="$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name 'wyniki klasy' 2>/dev/null | head -n1 || true)"
    [[ -n "$WID" ]]
}
e2e_wait_until 20 window_shown || { cat "$E2E_TMP/program.log" >&2; fail "no window appeared"; }
xdotool windowactivate --sync "$WID"
sleep 2
# A key, then time for Orca to speak before the next one cancels it.
say_after() { xdotool key --delay 100 "$@"; sleep 1.5; }
say_after Down # Bartek's row
say_after Up Return # Ania chosen
say_after alt+m # the grid takes the keys
say_after Down Down Down Down Down Down Right Right Right Right Right Right Right
say_after ctrl+q
e2e_wait_clean_exit
orca_session_stop
[[ -z "${E2E_ORCA_LOG:-}" ]] || cp "$orca_log" "$E2E_ORCA_LOG"

# Each cell of a row is an utterance of its own: the row's, one after the other.
said="$(sed -n "s/^.*SPEECH OUTPUT: '\([^']*\)'.*$/\1/p" "$orca_log")"
tr '\n' '|' <<<"$said" | grep -q "Bartek Nowak\.|1 sesja\.|ostatnia sesja 2 marca 2026\.|2 pytania\.|2 dobrze\.|ostatni wynik 100,0 procent\." ||
    fail "Orca did not read Bartek's row in words; it said:
$said"
grep -q "7 razy 8: 1 dobrze z 5, błędne odpowiedzi" <<<"$said" ||
    fail "Orca did not read the cell 7 x 8 in words; it said:
$said"
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill as a blind child hears it: Orca, the real screen reader, on a session bus, AT-SPI
# registry, openbox and Xvfb of the test's own, speaking through speech-dispatcher's dummy
# module; what it sent to speech is read from its debug log once it has stopped.
set -euo pipefail
# On a loaded machine a key's round trip through the AT-SPI registry now and then times out
# ("keyEventError NoReply"), which throws the drill's steps off their question: a failed drill
# is played once more from a fresh session, after the first one's failure is shown.
if [[ -z "${ORCA_DRILL_AGAIN:-}" ]]; then
    status=0
    ORCA_DRILL_AGAIN=no bash "$0" "$@" || status=$?
    ((status == 0 || status == 77)) && exit "$status"
    echo "the drill failed (status $status); played once more from a fresh session" >&2
    ORCA_DRILL_AGAIN=no exec bash "$0" "$@"
fi
source "$(dirname "$0")/../support/need.sh"
source "$(dirname "$0")/orca_session.sh"
orca_session_needs
orca_session_own_bus "$0" "$@"
source "$(dirname "$0")/lib.sh"
E2E_SESSION=openbox
source "$(dirname "$0")/sessions.sh"
e2e_session_start
orca_session_start

mkdir -p "$E2E_TMP/home/.config" "$E2E_TMP/work"
status=0
HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" \
    /usr/bin/python3 -B "$(dirname "$0")/orca_drill.py" "$1" "$E2E_TMP/work" "$E2E_TMP/drill.txt" \
    "$speech/log/speech-dispatcher.log" ||
    status=$?
orca_session_stop
[[ -z "${E2E_ORCA_LOG:-}" ]] ||
    cp "$orca_log" "$speech/log/speech-dispatcher.log" "$E2E_TMP"/drill.txt "$E2E_ORCA_LOG" || true
((status == 0)) || { orca_session_tails; fail "the drill did not run"; }
/usr/bin/python3 -B "$(dirname "$0")/orca_heard.py" "$orca_log" "$E2E_TMP/drill.txt" \
    "$speech/log/speech-dispatcher.log" || { orca_session_tails; fail "Orca heard it wrong"; }
echo "PASS"

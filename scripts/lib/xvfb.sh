# SPDX-License-Identifier: GPL-3.0-or-later
# Source it: start_xvfb FOLDER [WIDTHxHEIGHT] starts a private X server (1280x1024 unless told),
# exports DISPLAY and sets XVFB_PID.
# Servers started at the same moment can race for one display number; the loser is retried.
# -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

start_xvfb() {
    local folder="$1" size="${2:-1280x1024}" attempt
    for attempt in 1 2 3 4 5; do
        rm -f "$folder/display"
        exec {fd}>"$folder/display"
        Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -noreset >"$folder/xvfb.log" 2>&1 &
        XVFB_PID=$!
        exec {fd}>&-
        e2e_wait_until 20 xvfb_answered "$folder" || true
        if [[ -s "$folder/display" ]]; then
            export DISPLAY=":$(head -n1 "$folder/display")"
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        fi
        kill "$XVFB_PID" 2>/dev/null || true
        sleep "0.$attempt"
    done
    echo "Xvfb did not start" >&2
    return 1
}

# The server has written its display number, or has ended.
xvfb_answered() { [[ -s "$1/display" ]] || ! kill -0 "$XVFB_PID" 2>/dev/null; }

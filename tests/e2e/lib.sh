# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the end-to-end tests: a private X server, the real program in it, real keys and
# clicks through XTEST, screenshots. Source it; call e2e_start "$program" first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/need.sh"
need_tools Xvfb xdotool import convert

E2E_TMP="$(mktemp -d)"
E2E_PIDS=()
e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# Starts an X server of its own and exports DISPLAY.
e2e_start_x() {
    start_xvfb "$E2E_TMP" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
}

# Starts the program (with any environment given before the call) and waits for its window;
# sets WID and PROGRAM_PID, and gives the window the keyboard focus as a click would.
e2e_start() {
    [[ "${E2E_OWN_X:-}" == 1 ]] || { e2e_start_x; E2E_OWN_X=1; }
    # A home and settings of its own: nothing the program remembers reaches the user's.
    mkdir -p "$E2E_TMP/home/.config"
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" QT_QPA_PLATFORM=xcb \
        "$@" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
    WID=""
    local _
    for _ in $(seq 400); do
        WID="$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '^Tarvelio$' 2>/dev/null | head -n1 || true)"
        [[ -n "$WID" ]] && break
        sleep 0.05
    done
    [[ -n "$WID" ]] || { cat "$E2E_TMP/program.log" >&2; fail "no window appeared"; }
    xdotool windowfocus --sync "$WID"
    sleep 0.2
}

# A left click at client coordinates of the main window.
e2e_click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.1; }
# Real key strokes (XTEST) to whatever has the focus, e.g. e2e_key 5 Return.
e2e_key() { xdotool key --delay 30 "$@"; sleep 0.1; }
e2e_type() { xdotool type --delay 30 "$1"; sleep 0.1; }
e2e_shot() { import -window root "$1"; }
# The colour of a pixel of a screenshot as "R,G,B".
e2e_pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:; }
# The top-level window that is not the main window (a box or a dialog), or nothing.
e2e_other_window() {
    xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null | grep -vx "$WID" | head -n1 || true
}
e2e_wait_other_window() {
    local _ id
    for _ in $(seq 400); do
        id="$(e2e_other_window)"
        [[ -n "$id" ]] && { echo "$id"; return; }
        sleep 0.05
    done
    fail "no box or dialog appeared"
}
e2e_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
e2e_wait_exit() {
    local _
    for _ in $(seq 400); do e2e_running || return 0; sleep 0.05; done
    fail "the program did not end"
}
# Waits for the program's end and fails, with what it wrote, unless it exited with 0.
e2e_wait_clean_exit() { # [what, for the message]
    e2e_wait_exit
    local status=0
    wait "$PROGRAM_PID" || status=$?
    ((status == 0)) || { tail -n 50 "$E2E_TMP/program.log" >&2; fail "${1:+$1: }the program exited with $status"; }
}

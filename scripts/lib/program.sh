# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a private X server, driven by real keys and clicks through XTEST, with
# screenshots: what the end-to-end tests and the screenshot script share. Source it; call
# e2e_start "$program" first. e2e_click_control asks the program named by E2E_DESIGN_CENTRES
# where a control lies (tests/support/design_centres).
set -euo pipefail

E2E_TMP="$(mktemp -d)"
E2E_PIDS=()
# Folders outside E2E_TMP that the run made; removed at exit if they are empty again.
E2E_MADE_DIRS=()
e2e_cleanup() {
    local pid dir
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    for dir in "${E2E_MADE_DIRS[@]}"; do rmdir "$dir" 2>/dev/null || true; done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/design.sh"

# What the program is a client of: "x11", or "wayland" once a desktop of sessions.sh has made it
# a Wayland client. Each starts the program and finds its boxes in its own way.
E2E_CLIENT=x11

# Starts an X server of its own and exports DISPLAY.
e2e_start_x() {
    start_xvfb "$E2E_TMP" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
}

# Starts the program (with any environment given before the call) and waits for its window;
# sets WID and PROGRAM_PID, and gives the window the keyboard focus as a click would.
e2e_start() { "e2e_start_$E2E_CLIENT" "$@"; }
# The command the program is started under: one that makes it another user's (tests/e2e/lib.sh).
E2E_RUN_AS=()
e2e_start_x11() {
    [[ "${E2E_OWN_X:-}" == 1 ]] || { e2e_start_x; E2E_OWN_X=1; }
    # A home and settings of its own: nothing the program remembers reaches the user's.
    mkdir -p "$E2E_TMP/home/.config"
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" QT_QPA_PLATFORM=xcb \
        "${E2E_RUN_AS[@]}" "$@" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
    WID=""
    e2e_wait_until 20 e2e_main_window_shown || { cat "$E2E_TMP/program.log" >&2; fail "no window appeared"; }
    xdotool windowfocus --sync "$WID"
    sleep 0.2
}
e2e_main_window_shown() {
    WID="$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '^Tarvelio$' 2>/dev/null | head -n1 || true)"
    [[ -n "$WID" ]]
}

# A left click at client coordinates of the main window.
e2e_click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.1; }
# A left click on the middle of the control the design names, e.g. e2e_click_control BStart.
e2e_click_control() {
    local centre
    centre="$(control_centre "${E2E_DESIGN_CENTRES:?names the program that prints the design}" "$1")" ||
        fail "no place for the control $1"
    e2e_click $centre
}
# Real key strokes (XTEST) to whatever has the focus, e.g. e2e_key 5 Return.
e2e_key() { xdotool key --delay 30 "$@"; sleep 0.1; }
e2e_type() { xdotool type --delay 30 "$1"; sleep 0.1; }
e2e_shot() { import -window root "$1"; }
# The colour of a pixel of a screenshot as "R,G,B".
e2e_pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:; }

# The top-level window that is not the main window (a box or a dialog), or nothing.
e2e_other_window() { "e2e_other_window_$E2E_CLIENT"; }
e2e_other_window_x11() {
    xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null | grep -vx "$WID" | head -n1 || true
}
# Waits for a box or dialog that takes the keys typed next, and prints its id.
e2e_wait_other_window() {
    e2e_wait_until 60 e2e_other_window_takes_keys || fail "no box or dialog appeared"
    echo "$E2E_OTHER_WINDOW"
}
e2e_other_window_takes_keys() {
    E2E_OTHER_WINDOW="$(e2e_other_window)"
    [[ -n "$E2E_OTHER_WINDOW" ]] && "e2e_has_keyboard_$E2E_CLIENT" "$E2E_OTHER_WINDOW"
}
# X gives a new box the focus as it maps it.
e2e_has_keyboard_x11() { true; }

e2e_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
e2e_ended() { ! e2e_running; }
e2e_wait_exit() { e2e_wait_until 20 e2e_ended || fail "the program did not end"; }
# Waits for the program's end and fails, with what it wrote, unless it exited with 0.
e2e_wait_clean_exit() { # [what, for the message]
    e2e_wait_exit
    local status=0
    wait "$PROGRAM_PID" || status=$?
    ((status == 0)) || { tail -n 50 "$E2E_TMP/program.log" >&2; fail "${1:+$1: }the program exited with $status"; }
}

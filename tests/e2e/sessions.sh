# SPDX-License-Identifier: GPL-3.0-or-later
# The desktops an end-to-end test can run on, chosen by E2E_SESSION: "bare" (a private Xvfb and
# nothing else, the default), "openbox" (a window manager on it) or "weston" (a Wayland
# compositor nested in it, the program a Wayland client). Source it after lib.sh, then call
# e2e_session_start [WIDTHxHEIGHT] before e2e_start.
E2E_SESSION="${E2E_SESSION:-bare}"

e2e_session_start() {
    local size="${1:-1280x1024}"
    start_xvfb "$E2E_TMP" "$size" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
    E2E_OWN_X=1
    case "$E2E_SESSION" in
    bare) ;;
    openbox)
        need_tools openbox
        # Openbox runs its start-up command once it manages windows; a window mapped earlier
        # can be lost.
        openbox --startup "touch $E2E_TMP/openbox-ready" >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_PIDS+=("$!")
        e2e_wait_until 60 test -e "$E2E_TMP/openbox-ready" || fail "openbox did not start"
        ;;
    weston) need_tools weston && e2e_start_weston "$size" ;;
    *) fail "unknown E2E_SESSION '$E2E_SESSION'" ;;
    esac
}

# weston with its X11 backend in a window of its own that fills the Xvfb screen. The kiosk shell
# shows each window full size at the origin of weston's window, so the design's coordinates
# work there. Sets WESTON_WID; the program started next is a Wayland client of it.
e2e_start_weston() {
    local size="$1"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    E2E_WAYLAND_DISPLAY="tarvelio-e2e"
    weston --backend=x11-backend.so --width="${size%x*}" --height="${size#*x}" --use-pixman \
        --socket="$E2E_WAYLAND_DISPLAY" --shell=kiosk-shell.so --idle-time=0 --no-config \
        >"$E2E_TMP/weston.log" 2>&1 &
    E2E_PIDS+=("$!")
    WESTON_WID=""
    e2e_wait_until 60 weston_window_shown || { cat "$E2E_TMP/weston.log" >&2; fail "weston did not start"; }
    E2E_CLIENT=wayland
}
weston_window_shown() {
    [[ -S "$XDG_RUNTIME_DIR/$E2E_WAYLAND_DISPLAY" ]] &&
        WESTON_WID="$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$E2E_TMP/weston.log")" &&
        [[ -n "$WESTON_WID" ]]
}

# The program as a Wayland client. Wayland has no window ids for xdotool: the client's own
# protocol log tells which of its surfaces has the keyboard, the main window being its first.
# Full stacks let a sanitized build's leak suppressions find Mesa behind a driver it unloaded.
# The file dialog's settings go to a home of the test's own.
e2e_start_wayland() {
    mkdir -p "$E2E_TMP/home"
    # Another user's program may connect only to a socket that user may write.
    [[ -z "${E2E_RUN_AS_USER:-}" ]] || chown "$E2E_RUN_AS_USER" "$XDG_RUNTIME_DIR/$E2E_WAYLAND_DISPLAY"
    env -u DISPLAY WAYLAND_DISPLAY="$E2E_WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland \
        HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" \
        WAYLAND_DEBUG=client ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" \
        "${E2E_RUN_AS[@]}" "$@" >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
    WID="$WESTON_WID"
    e2e_wait_until 60 main_surface_shown || true
    main_surface_has_keyboard || { tail -n 50 "$E2E_TMP/program.log" >&2; fail "no window appeared"; }
    xdotool windowfocus --sync "$WID"
}
main_surface_has_keyboard() {
    E2E_MAIN_SURFACE="$(e2e_wayland_surfaces | head -n1)"
    [[ -n "$E2E_MAIN_SURFACE" && "$(e2e_keyboard_surface)" == "$E2E_MAIN_SURFACE" ]]
}
# ... or the program has ended, which there is no use waiting on.
main_surface_shown() { main_surface_has_keyboard || ! e2e_running; }

# A box or dialog: a toplevel of the program's that still exists besides the main window.
e2e_other_window_wayland() {
    awk -v main="$E2E_MAIN_SURFACE" '
        /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
            match($0, /wl_surface@[0-9]+\)/); live[substr($0, RSTART, RLENGTH - 1)] = 1 }
        /-> wl_surface@[0-9]+\.destroy\(\)/ {
            match($0, /wl_surface@[0-9]+/); delete live[substr($0, RSTART, RLENGTH)] }
        END { for (s in live) if (s != main) { print s; exit } }' "$E2E_TMP/program.log"
}
# Keys typed next reach the surface.
e2e_has_keyboard_wayland() { [[ "$(e2e_keyboard_surface)" == "$1" ]]; }

# The client's toplevel surfaces, in the order it made them.
e2e_wayland_surfaces() {
    grep -a -o 'get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@[0-9]*' "$E2E_TMP/program.log" |
        sed 's/.*, //' || true
}
# The surface that holds the keyboard, or nothing when the last surface to hold it lost it.
e2e_keyboard_surface() {
    grep -a -o 'wl_keyboard@[0-9]*\.\(enter([0-9]*, wl_surface@[0-9]*\|leave\)' "$E2E_TMP/program.log" |
        tail -n1 | sed -n 's/.*enter(.*, //p' || true
}

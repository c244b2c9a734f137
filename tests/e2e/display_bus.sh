#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a session that set no bus address, where the first program to ask had dbus-launch register
# a bus on the display, the program reaches that bus and the accessibility bus on it: a screen
# reader there hears it as every other program.
source "$(dirname "$0")/lib.sh"
need_tools dbus-send /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_or_fail "the system's Python lacks pyatspi (python3-pyatspi)"
e2e_dbus_launch with "$0" "$@"
e2e_start_x
E2E_OWN_X=1
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
# The bus daemons carry this home in their environment; they end with the test.
stop_buses() {
    local pid
    for pid in $(grep -lsxF --null-data "HOME=$HOME" /proc/[0-9]*/environ | cut -d/ -f3); do
        kill "$pid" 2>/dev/null || true
    done
    e2e_cleanup
}
trap stop_buses EXIT
a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null; }
a11y org.a11y.Bus.GetAddress || fail "no session bus was launched on the display"
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true
e2e_start "$1"
on_the_bus() {
    /usr/bin/python3 -c 'import pyatspi, sys
sys.exit(0 if any(app.name == sys.argv[1] for app in pyatspi.Registry.getDesktop(0)) else 1)' \
        "$(basename "$1")" 2>/dev/null
}
e2e_wait_until 10 on_the_bus "$1" || fail "the program is not on the session's accessibility bus"
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a screen reader sees it: the real program under a private X server, a session
# bus of its own and the AT-SPI registry, its tree read and its events heard through pyatspi.
# A second argument names a file for a dump of the tree during a question.
set -euo pipefail
source "$(dirname "$0")/../support/need.sh"
need_tools dbus-run-session /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_or_fail "the system's Python lacks pyatspi (python3-pyatspi)"
if [[ -z "${E2E_BUS_DIR:-}" ]]; then
    # The bus, the registry and whatever they keep live in a folder of their own.
    bus_dir="$(mktemp -d)"
    status=0
    E2E_BUS_DIR="$bus_dir" HOME="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" XDG_CONFIG_HOME="$bus_dir/config" \
        dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
fi
source "$(dirname "$0")/lib.sh"
e2e_start_x
# Debian's pyatspi is a module of the system's Python. The script starts the program itself,
# once its listeners are registered: Qt 6.4 may miss listeners that come after it started.
/usr/bin/python3 "$(dirname "$0")/accessibility.py" "$1" "${2:-}"
echo "PASS"

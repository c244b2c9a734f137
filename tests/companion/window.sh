#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion as its users meet it: the table without a display, then the window under a
# private X server with a session bus and the AT-SPI registry, read as a screen reader reads it,
# driven by real keys, photographed, and closed leaving its home and settings as empty as they
# were. Usage: window.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/need.sh"
need_tools dbus-run-session /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip_or_fail "the system's Python lacks pyatspi (python3-pyatspi)"
if [[ -z "${E2E_BUS_DIR:-}" ]]; then
    bus_dir="$(mktemp -d)"
    status=0
    E2E_BUS_DIR="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" dbus-run-session -- bash "$here/window.sh" "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
fi
source "$here/../e2e/lib.sh"
program="$(realpath "$1")"
shot="$(realpath -m "${2:-$E2E_TMP/shot.png}")"

source "$here/class_folder.sh"

# The table needs no display, and says which files it skipped.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --table "$class" >"$E2E_TMP/table.txt" 2>"$E2E_TMP/table.err" || status=$?
((status == 1)) || fail "--table exited with $status: $(cat "$E2E_TMP/table.err")"
grep -q "Celina Wiśniewska" "$E2E_TMP/table.txt" || fail "--table: $(cat "$E2E_TMP/table.txt")"
[[ "$(wc -l <"$E2E_TMP/table.err")" == 2 ]] || fail "--table's messages: $(cat "$E2E_TMP/table.err")"

e2e_start_x
home="$E2E_TMP/home" config="$E2E_TMP/config"
mkdir -p "$home" "$config"
cd "$E2E_TMP"
HOME="$home" XDG_CONFIG_HOME="$config" LANG=pl_PL.UTF-8 \
    /usr/bin/python3 "$here/window.py" "$program" "$class" "$shot"
for folder in "$home" "$config"; do
    left="$(cd "$folder" && find . -mindepth 1)"
    [[ -z "$left" ]] || fail "the run left in $folder: $left"
done
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program keeps nothing between runs: with a home and settings folder of their own, a drill,
# a report saved through the dialog and "Koniec" leave both as empty as they were, and no
# process is left behind. Where no session bus is set, libdbus would have dbus-launch (package
# dbus-x11) start one, which writes into the home and outlives the program: E2E_DBUS_LAUNCH=with
# or without runs the test with dbus-launch or without it, whatever the machine has.
source "$(dirname "$0")/lib.sh"
program="$1"
[[ -z "${E2E_DBUS_LAUNCH:-}" ]] || e2e_dbus_launch "$E2E_DBUS_LAUNCH" "$0" "$@"

home="$E2E_TMP/fresh-home" config="$E2E_TMP/fresh-config" work="$E2E_TMP/work"
mkdir -p "$home" "$config" "$work"
cd "$work" # the save dialog opens in the current folder
e2e_start env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" XDG_CONFIG_HOME="$config" "$program"

e2e_click_control BStart
e2e_key 4 Return
e2e_save_report report.txt
e2e_end

for folder in "$home" "$config"; do
    left="$(cd "$folder" && find . -mindepth 1)"
    [[ -z "$left" ]] || fail "the run left in $folder: $left"
done
[[ "$(ls -A "$work")" == report.txt ]] || fail "the working folder holds more than the report: $(ls -A "$work")"
# A bus daemon that dbus-launch started carries the program's home in its environment.
left="$(grep -lsxF --null-data "HOME=$home" /proc/[0-9]*/environ | cut -d/ -f3 || true)"
[[ -z "$left" ]] || fail "the run left processes: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program keeps nothing between runs: with a home and settings folder of their own, a drill,
# a report saved through the dialog and "Koniec" leave both as empty as they were.
source "$(dirname "$0")/lib.sh"
program="$1"
home="$E2E_TMP/fresh-home" config="$E2E_TMP/fresh-config" work="$E2E_TMP/work"
mkdir -p "$home" "$config" "$work"
cd "$work" # the save dialog opens in the current folder
e2e_start env HOME="$home" XDG_CONFIG_HOME="$config" "$program"

e2e_click_control BStart
e2e_key 4 Return
e2e_save_report report.txt
e2e_end

for folder in "$home" "$config"; do
    left="$(cd "$folder" && find . -mindepth 1)"
    [[ -z "$left" ]] || fail "the run left in $folder: $left"
done
[[ "$(ls -A "$work")" == report.txt ]] || fail "the working folder holds more than the report: $(ls -A "$work")"
echo "PASS"

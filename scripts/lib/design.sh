# SPDX-License-Identifier: GPL-3.0-or-later
# Source it: control_centre PROGRAM NAME prints "X Y", the centre of the named control in the
# window's client pixels, as the program's own design places it; PROGRAM is the one that prints
# the design (tests/support/design_centres).
control_centre() {
    local centres
    centres="$("$1")" || { echo "$1 did not print the design" >&2; return 1; }
    awk -v name="$2" '$1 == name { print $2, $3; found = 1 } END { exit !found }' <<<"$centres" ||
        { echo "no control $2 in the design" >&2; return 1; }
}

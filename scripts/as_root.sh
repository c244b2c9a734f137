# SPDX-License-Identifier: GPL-3.0-or-later
# Source it: as_root WHAT_IS_MISSING HOW_TO_ADD_IT sets the array sudo to what runs a command as
# root (nothing for root, sudo for others); without sudo it says both lines and exits.
as_root() {
    sudo=()
    ((EUID == 0)) && return 0
    if ! command -v sudo >/dev/null; then
        printf '%s\n' "$1" "$2" >&2
        exit 1
    fi
    sudo=(sudo)
}

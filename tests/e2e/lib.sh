# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the end-to-end tests: the program in a private X server as the scripts drive it
# (scripts/lib/program.sh), and what the tests expect of its boxes. Source it; call
# e2e_start "$program" first.
source "$(dirname "${BASH_SOURCE[0]}")/../support/need.sh"
need_tools Xvfb xdotool import convert
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/program.sh"

# The error box's title, that of the application: the program file's name up to its first full
# stop, in lower case after the first letter.
e2e_error_title() { # program
    local name rest
    name="$(basename "$1")"
    name="${name%%.*}"
    rest="${name:1}"
    echo "${name:0:1}${rest,,}"
}

# Waits for the error box that follows the box or dialog given (its question, or nothing) while
# the program lives on, and prints its id.
e2e_wait_error_box() { # what, for the message; the window before it
    e2e_wait_until 30 e2e_box_after "${2:-}" || fail "$1: no error box"
    e2e_running || fail "$1: the program ended"
    echo "$E2E_OTHER_WINDOW"
}
e2e_box_after() {
    E2E_OTHER_WINDOW="$(e2e_other_window)"
    [[ -n "$E2E_OTHER_WINDOW" && "$E2E_OTHER_WINDOW" != "$1" ]]
}

# The save dialog has closed and the file it was given holds the report.
e2e_saved() { [[ -z "$(e2e_other_window)" && -s "$1" ]]; }

# "Zapisz i koniec", the name typed into the save dialog, Enter: waits for the report.
e2e_save_report() { # file name
    e2e_click_control Bzapisz
    e2e_wait_other_window >/dev/null
    e2e_type "$1"
    e2e_key Return
    e2e_wait_until 20 e2e_saved "$1" || fail "no report was saved as $1"
}

# "Koniec", and Yes (the default button) to its question: waits for a clean exit.
e2e_end() { # [what, for the message]
    e2e_click_control BKoniec
    e2e_wait_other_window >/dev/null
    e2e_key Return
    e2e_wait_clean_exit "$@"
}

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

# From here on the program runs as the ordinary user named, as on a user's machine: a copy of it
# that user may run, with a home, a runtime folder and the current folder of the user's own.
# Only root can do that. Sets program, the script's program, to the copy.
e2e_as_user() { # user
    ((EUID == 0)) || { echo "SKIP: only root can run the program as $1"; exit 77; }
    need_tools setpriv
    local group
    group="$(id -gn "$1")" || fail "no user $1"
    mkdir -p "$E2E_TMP/bin" "$E2E_TMP/home/.config" "$E2E_TMP/runtime"
    cp "$program" "$E2E_TMP/bin/"
    program="$E2E_TMP/bin/$(basename "$program")"
    chown -R "$1:$group" "$E2E_TMP/home" "$E2E_TMP/runtime" "$PWD"
    chmod 700 "$E2E_TMP/runtime"
    chmod 711 "$E2E_TMP"
    # A sanitized build's leak suppressions, where that user can read them: the source folder
    # may be in root's home.
    if [[ "${LSAN_OPTIONS:-}" =~ (^|:)suppressions=([^:]+) ]]; then
        local suppressions="${BASH_REMATCH[2]}"
        install -m 644 "$suppressions" "$E2E_TMP/lsan.supp"
        LSAN_OPTIONS="${LSAN_OPTIONS/suppressions=$suppressions/suppressions=$E2E_TMP/lsan.supp}"
    fi
    E2E_RUN_AS_USER="$1"
    E2E_RUN_AS=(setpriv --reuid="$1" --regid="$group" --init-groups
        env XDG_RUNTIME_DIR="$E2E_TMP/runtime")
}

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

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

# Runs the script again with dbus-launch (package dbus-x11) in /usr/bin ("with") or without it
# ("without"), whatever the machine has, changing /usr/bin only in a mount namespace of the
# test's own; returns where the machine is so already, or in that namespace.
E2E_DBUS_LAUNCH_PATH=/usr/bin/dbus-launch # where libdbus runs it from, whatever PATH says
e2e_dbus_launch() { # with or without, the script, its arguments
    local want="$1" arrange="" deb
    shift
    if [[ -z "${E2E_IN_NAMESPACE:-}" ]]; then
        if [[ "$want" == with && ! -e "$E2E_DBUS_LAUNCH_PATH" ]]; then
            arrange="mount -t overlay overlay -o lowerdir=$E2E_TMP/dbus-x11/usr/bin:/usr/bin /usr/bin"
        elif [[ "$want" == without && -e "$E2E_DBUS_LAUNCH_PATH" ]]; then
            arrange="mount --bind /dev/null $E2E_DBUS_LAUNCH_PATH"
        fi
    fi
    if [[ -n "$arrange" ]]; then
        ((EUID == 0)) || { echo "SKIP: only root can give the test a /usr/bin of its own"; exit 77; }
        if [[ "$want" == with ]]; then
            # dbus-x11 unpacked, not installed: the machine stays as it is. apt's cache may hold
            # it; otherwise apt fetches it (which needs its package lists and the network).
            deb="$(ls /var/cache/apt/archives/dbus-x11_*.deb 2>/dev/null | tail -n1 || true)"
            if [[ -z "$deb" ]]; then
                (cd "$E2E_TMP" && apt-get download dbus-x11 >download.log 2>&1) ||
                    skip_or_fail "dbus-x11 could not be fetched: $(tail -n1 "$E2E_TMP/download.log")"
                deb="$(ls "$E2E_TMP"/dbus-x11_*.deb)"
            fi
            dpkg-deb -x "$deb" "$E2E_TMP/dbus-x11"
        fi
        E2E_IN_NAMESPACE=1 unshare --mount --propagation private \
            bash -c "$arrange && exec bash \"\$@\"" bash "$@" || exit
        exit 0
    fi
    case "$want" in
    with) [[ -x "$E2E_DBUS_LAUNCH_PATH" ]] || fail "no $E2E_DBUS_LAUNCH_PATH to try" ;;
    without) [[ ! -x "$E2E_DBUS_LAUNCH_PATH" ]] || fail "$E2E_DBUS_LAUNCH_PATH is still there" ;;
    esac
}

# "Zapisz i koniec", the name typed into the save dialog, Enter; sets E2E_DIALOG to the dialog.
e2e_name_the_save() { # file name
    e2e_click_control Bzapisz
    E2E_DIALOG="$(e2e_wait_other_window)"
    e2e_type "$1"
    e2e_key Return
}

# Saves under the name: waits for the report.
e2e_save_report() { # file name
    e2e_name_the_save "$1"
    e2e_wait_until 20 e2e_saved "$1" || fail "no report was saved as $1"
}

# Saves under the name of a file that is there: waits for the dialog's question whether to
# replace it, which alt+y answers Yes.
e2e_ask_to_replace() { # file name
    e2e_name_the_save "$1"
    e2e_wait_until 10 e2e_window_over "$E2E_DIALOG" || fail "no question whether to replace $1"
}
# A window of the program's stands besides the main window and the one given.
e2e_window_over() { # window
    xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null | grep -vxq -e "$WID" -e "$1"
}

# The error box, titled as the application, stands over the window.
e2e_error_box_shown() {
    local box
    box="$(e2e_other_window)"
    [[ -n "$box" && "$(xdotool getwindowname "$box")" == "$(e2e_error_title "$program")" ]]
}

# OK to the error box: it goes, and the program lives on.
e2e_dismiss_error_box() { # what, for the message
    e2e_key Return
    e2e_wait_until 5 e2e_no_other_window || fail "$1: the error box is still open"
    e2e_running || fail "$1: the program ended after the error box"
}
e2e_no_other_window() { [[ -z "$(e2e_other_window)" ]]; }

# Unmapped and mapped again, the window draws itself: one whose thread is held in a call stays
# black.
e2e_expect_window_draws() { # while what, for the messages
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    xdotool windowunmap --sync "$WID"
    xdotool windowmap --sync "$WID"
    E2E_PIXEL=""
    e2e_wait_until 3 e2e_drawn_at $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) ||
        fail "the window did not draw itself $1"
    echo "ok: the window draws itself $1 ($E2E_PIXEL)"
}
e2e_drawn_at() { # x, y on the screen
    e2e_shot "$E2E_TMP/shown.png"
    E2E_PIXEL="$(e2e_pixel "$E2E_TMP/shown.png" "$1" "$2")"
    [[ "$E2E_PIXEL" != 0,0,0 ]]
}

# For the tests that hold the program's system calls with a tracer: tracing must be allowed; the
# folder work, the current one, is where the save dialog opens; LeakSanitizer, which fails
# under a tracer, is off.
e2e_traced_save_folder() {
    need_tools strace
    strace -qq -o /dev/null true 2>/dev/null || skip_or_fail "tracing is not allowed here"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    work="$E2E_TMP/work"
    mkdir -p "$work"
    cd "$work"
}

# Holds every call of the system call named for the microseconds given, in all the program's
# threads, once the tracer has attached; the calls are logged in E2E_TRACER_LOG.
e2e_hold_call() { # system call, microseconds
    E2E_TRACER_LOG="$E2E_TMP/strace.log"
    strace -qq -f -o "$E2E_TRACER_LOG" -e trace="$1" -e inject="$1:delay_enter=$2" \
        -p "$(ls /proc/"$PROGRAM_PID"/task | paste -sd,)" 2>"$E2E_TMP/strace.err" &
    E2E_TRACER=$!
    E2E_PIDS+=("$E2E_TRACER")
    e2e_wait_until 10 e2e_all_threads_traced || { cat "$E2E_TMP/strace.err" >&2; fail "the tracer did not attach"; }
}
e2e_all_threads_traced() {
    local status
    for status in /proc/"$PROGRAM_PID"/task/*/status; do
        [[ "$(awk '/^TracerPid:/ { print $2 }' "$status")" == "$E2E_TRACER" ]] || return 1
    done
}
# Lets the held calls go on, the tracer detached.
e2e_release_calls() {
    kill "$E2E_TRACER"
    wait "$E2E_TRACER" 2>/dev/null || true
}

# SIGTERM to the program, which ends by it within the seconds given.
e2e_terminate() { # when, for the messages; seconds
    kill -TERM "$PROGRAM_PID"
    e2e_wait_until "$2" e2e_ended || fail "SIGTERM $1 did not end the program"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    ((status == 128 + 15)) || fail "$1: the program ended with $status, not by SIGTERM"
}

# An earlier report of 100 000 bytes with a second name, which the save rewrites in place.
e2e_linked_report() { # folder
    head -c 100000 /dev/urandom >"$1/report.txt"
    ln "$1/report.txt" "$1/second name.txt"
}
# The rewrite in place ended whole, not as the new report over the old one's tail, and both names
# still name it.
e2e_expect_whole_rewrite() { # folder
    local size
    size=$(stat -c %s "$1/report.txt")
    ((size < 100000)) || fail "the report was left $size bytes: the new one over the old one's tail"
    [[ "$(head -c 11 "$1/report.txt")" == "Liczba pyta" ]] || fail "the report does not begin as a report"
    [[ "$(tail -c 2 "$1/report.txt" | od -An -tx1 | tr -d ' ')" == 0d0a ]] ||
        fail "the report does not end its last line"
    cmp -s "$1/report.txt" "$1/second name.txt" || fail "the second name lost the link"
    [[ "$(ls -A "$1" | tr '\n' ' ')" == "report.txt second name.txt " ]] ||
        fail "the folder holds $(ls -A "$1" | tr '\n' ' ')"
    echo "ok: the report rewritten in place is whole ($size bytes)"
}

# "Koniec", and Yes (the default button) to its question: waits for a clean exit.
e2e_end() { # [what, for the message]
    e2e_click_control BKoniec
    e2e_wait_other_window >/dev/null
    e2e_key Return
    e2e_wait_clean_exit "$@"
}

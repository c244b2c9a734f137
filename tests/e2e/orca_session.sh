# SPDX-License-Identifier: GPL-3.0-or-later
# Orca, the real screen reader, for an end-to-end test: the AT-SPI bus, speech-dispatcher
# speaking through its dummy module, and Orca with a debug log of everything it sent to speech.
# Source it first, after need.sh: orca_session_needs, then orca_session_own_bus "$0" "$@" (the
# script runs again on a session bus of its own); then lib.sh, a desktop of the test's own
# (sessions.sh), orca_session_start, the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, and
# orca_session_stop before reading orca_log.

# Orca will not start while another Orca of the same user runs, which it asks pgrep: as root,
# Orca runs where it sees processes of its own only, so that Orca tests of other checkouts may
# run at the same time.
ORCA_ALONE=(unshare --pid --fork --mount-proc --kill-child)

orca_session_needs() {
    need_tools orca speech-dispatcher openbox xdotool dbus-run-session \
        /usr/libexec/at-spi-bus-launcher
    "${ORCA_ALONE[@]}" true 2>/dev/null || ORCA_ALONE=()
    if ((${#ORCA_ALONE[@]} == 0)) && pgrep -u "$EUID" -x orca >/dev/null; then
        skip_or_fail "another Orca of this user runs"
    fi
}

# Runs the script again on a session bus, with a home and runtime folder, of its own; returns
# in that run.
orca_session_own_bus() { # the script, its arguments
    [[ -z "${E2E_BUS_DIR:-}" ]] || return 0
    local bus_dir status=0
    bus_dir="$(mktemp -d)"
    E2E_BUS_DIR="$bus_dir" HOME="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" \
        XDG_CONFIG_HOME="$bus_dir/config" XDG_DATA_HOME="$bus_dir/data" \
        XDG_CACHE_HOME="$bus_dir/cache" dbus-run-session -- bash "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
}

orca_session_start() {
    local locale="C.UTF-8"
    locale -a | grep -qix 'pl_pl\.utf-\?8' && locale="pl_PL.UTF-8"
    export LANG="$locale" LC_ALL="$locale"

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
    E2E_PIDS+=("$!")

    # speech-dispatcher with the system's configuration, all speech going to the dummy module.
    speech="$E2E_TMP/speech"
    mkdir -p "$speech/log"
    cp -r /etc/speech-dispatcher "$speech/conf"
    cat >>"$speech/conf/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "pl" "dummy"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
    export SPEECHD_ADDRESS="unix_socket:$speech/socket"
    speech-dispatcher -s -C "$speech/conf" -c unix_socket -S "$speech/socket" -t 0 \
        -L "$speech/log" -l 5 >"$speech/out.log" 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 200); do [[ -S "$speech/socket" ]] && break; sleep 0.05; done
    [[ -S "$speech/socket" ]] || { cat "$speech/out.log" >&2; fail "speech-dispatcher did not start"; }

    orca_log="$E2E_TMP/orca-debug.txt"
    mkdir -p "$E2E_TMP/orca-prefs"
    "${ORCA_ALONE[@]}" orca --debug-file "$orca_log" -u "$E2E_TMP/orca-prefs" \
        >"$E2E_TMP/orca.out" 2>&1 &
    orca_runner=$!
    E2E_PIDS+=("$orca_runner")
    orca_pid=$orca_runner
    if ((${#ORCA_ALONE[@]})); then
        # Orca itself, the child of unshare, which ends with it.
        for _ in $(seq 200); do
            orca_pid="$(pgrep -P "$orca_runner" || true)"
            [[ -n "$orca_pid" ]] && break
            sleep 0.05
        done
        [[ -n "$orca_pid" ]] || { cat "$E2E_TMP/orca.out" >&2; fail "Orca did not start"; }
    fi
    # Orca greets once it listens; speech-dispatcher logs, as it goes, what it is asked to say.
    for _ in $(seq 600); do
        grep -qs 'Command caught: "speak"' "$speech/log/speech-dispatcher.log" && break
        kill -0 "$orca_pid" 2>/dev/null || { cat "$E2E_TMP/orca.out" >&2; fail "Orca ended"; }
        sleep 0.05
    done
    grep -qs 'Command caught: "speak"' "$speech/log/speech-dispatcher.log" || fail "Orca said nothing"
}

orca_session_stop() {
    # The debug file is block-buffered: its tail is written when Orca ends. A loaded machine may
    # keep Orca from ending on SIGTERM; after a grace period it is killed, and what it had
    # written is kept.
    kill -TERM "$orca_pid" 2>/dev/null || true
    for _ in $(seq 300); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$orca_pid" 2>/dev/null; then
        echo "Orca did not stop on SIGTERM within 15 s: killed" >&2
        kill -KILL "$orca_pid" 2>/dev/null || true
    fi
    wait "$orca_runner" 2>/dev/null || true
}

# The ends of Orca's and speech-dispatcher's logs, for a failure to be understood.
orca_session_tails() {
    local log
    for log in "$E2E_TMP/orca.out" "$orca_log" "$speech/log/speech-dispatcher.log"; do
        [[ -s "$log" ]] || continue
        echo "--- the end of $log" >&2
        tail -n 60 "$log" >&2
    done
}

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill as a blind child hears it: Orca, the real screen reader, on a session bus, AT-SPI
# registry, openbox and Xvfb of the test's own, speaking through speech-dispatcher's dummy
# module; what it sent to speech is read from its debug log once it has stopped.
set -euo pipefail
for tool in orca speech-dispatcher openbox xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
# Orca will not start beside another Orca of the same user.
if pgrep -x orca >/dev/null; then echo "SKIP: another Orca runs"; exit 77; fi
if [[ -z "${E2E_BUS_DIR:-}" ]]; then
    bus_dir="$(mktemp -d)"
    status=0
    E2E_BUS_DIR="$bus_dir" HOME="$bus_dir" XDG_RUNTIME_DIR="$bus_dir" \
        XDG_CONFIG_HOME="$bus_dir/config" XDG_DATA_HOME="$bus_dir/data" \
        XDG_CACHE_HOME="$bus_dir/cache" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$bus_dir"
    exit "$status"
fi
source "$(dirname "$0")/lib.sh"
E2E_SESSION=openbox
source "$(dirname "$0")/sessions.sh"
e2e_session_start

locale="C.UTF-8"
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
orca --debug-file "$orca_log" -u "$E2E_TMP/orca-prefs" >"$E2E_TMP/orca.out" 2>&1 &
orca_pid=$!
E2E_PIDS+=("$orca_pid")
# Orca greets once it listens; speech-dispatcher logs, as it goes, what it is asked to say.
for _ in $(seq 600); do
    grep -qs 'Command caught: "speak"' "$speech/log/speech-dispatcher.log" && break
    kill -0 "$orca_pid" 2>/dev/null || { cat "$E2E_TMP/orca.out" >&2; fail "Orca ended"; }
    sleep 0.05
done
grep -qs 'Command caught: "speak"' "$speech/log/speech-dispatcher.log" || fail "Orca said nothing"

mkdir -p "$E2E_TMP/home/.config" "$E2E_TMP/work"
status=0
HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" \
    /usr/bin/python3 "$(dirname "$0")/orca_drill.py" "$1" "$E2E_TMP/work" "$E2E_TMP/drill.txt" ||
    status=$?
# The debug file is block-buffered: its tail is written when Orca ends.
kill -TERM "$orca_pid"
for _ in $(seq 400); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$orca_pid" 2>/dev/null && { kill -KILL "$orca_pid"; fail "Orca did not stop on SIGTERM"; }
wait "$orca_pid" || true
[[ -z "${E2E_ORCA_LOG:-}" ]] || cp "$orca_log" "$speech/log/speech-dispatcher.log" "$E2E_TMP/drill.txt" "$E2E_ORCA_LOG"
((status == 0)) || fail "the drill did not run"
/usr/bin/python3 "$(dirname "$0")/orca_heard.py" "$orca_log" "$E2E_TMP/drill.txt" \
    "$speech/log/speech-dispatcher.log"
echo "PASS"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A report saved over an earlier one on an sftp share (sshfs to an sshd of the test's own on a
# loopback port) whose server stops while the question whether to replace it is shown: after
# "Yes" the window still draws itself, within the stated 20 seconds the error box comes while
# the program lives on and the earlier report is untouched, and once the server goes on the
# share holds one whole report and nothing else.
source "$(dirname "$0")/lib.sh"
need_tools sshfs fusermount ssh-keygen python3 /usr/sbin/sshd /usr/lib/openssh/sftp-server
[[ -w /dev/fuse ]] || skip_or_fail "FUSE is not available here"
program="$(realpath "$1")"
patience=20
ssh="$E2E_TMP/ssh"
served="$E2E_TMP/served"
share="$E2E_TMP/share"
mkdir -p "$ssh" "$served" "$share"
head -c 4096 /dev/urandom >"$E2E_TMP/old.txt"
cp "$E2E_TMP/old.txt" "$served/report.txt"

# Root's sshd wants its empty privilege separation folder; it goes again if the run made it.
if ((EUID == 0)) && [[ ! -d /run/sshd ]]; then
    mkdir -m 755 /run/sshd
    E2E_MADE_DIRS+=(/run/sshd)
fi
ssh-keygen -q -t ed25519 -N '' -f "$ssh/host" </dev/null
ssh-keygen -q -t ed25519 -N '' -f "$ssh/client" </dev/null
cp "$ssh/client.pub" "$ssh/authorized"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cat >"$ssh/sshd_config" <<CONFIG
ListenAddress 127.0.0.1:$port
HostKey $ssh/host
PidFile none
AuthorizedKeysFile $ssh/authorized
StrictModes no
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PermitRootLogin prohibit-password
Subsystem sftp /usr/lib/openssh/sftp-server
CONFIG
/usr/sbin/sshd -D -e -f "$ssh/sshd_config" 2>"$E2E_TMP/sshd.log" &
sshd=$!
E2E_PIDS+=("$sshd")

stopped=""
mounted=""
# The share goes before E2E_TMP does, with no one in it and its server running.
share_cleanup() {
    cd /
    [[ -z "${PROGRAM_PID:-}" ]] || kill -KILL "$PROGRAM_PID" 2>/dev/null || true
    [[ -z "$stopped" ]] || kill -CONT "$stopped" 2>/dev/null || true
    if [[ -n "$mounted" ]]; then
        fusermount -u "$share" 2>/dev/null || fusermount -u -z "$share" 2>/dev/null || true
    fi
}
trap 'share_cleanup; e2e_cleanup' EXIT

mount_share() {
    sshfs -p "$port" -o IdentityFile="$ssh/client",BatchMode=yes,StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null,LogLevel=ERROR "$(id -un)@127.0.0.1:$served" "$share"
}
e2e_wait_until 10 mount_share || { cat "$E2E_TMP/sshd.log" >&2; fail "the share was not mounted"; }
mounted=1
cmp -s "$share/report.txt" "$E2E_TMP/old.txt" || fail "the share does not show the earlier report"

# The share's own sftp server, a grandchild of this sshd.
sftp_server() {
    local session
    for session in $(pgrep -P "$sshd"); do pgrep -P "$session" -x sftp-server; done | head -n1
}
server="$(sftp_server)"
[[ -n "$server" ]] || fail "no sftp server serves the share"

# The save dialog opens in the program's current folder; the test's own tools stay out of it.
cd "$share"
e2e_start "$program"
cd "$E2E_TMP"
e2e_ask_to_replace report.txt
kill -STOP "$server"
stopped="$server"
e2e_key alt+y
start=$(date +%s)

sleep 1 # well into the save
e2e_expect_window_draws "while the share is stopped"

e2e_wait_until $((patience + 2)) e2e_error_box_shown || fail "no error box within $((patience + 2)) s"
waited=$(($(date +%s) - start))
e2e_running || fail "the program ended"
echo "ok: the save to the stopped share ended in the error box after $waited s"
cmp -s "$served/report.txt" "$E2E_TMP/old.txt" || fail "the earlier report changed"
e2e_dismiss_error_box "the stopped share"

kill -CONT "$server"
stopped=""
sleep 1
e2e_running || fail "the program ended when the share went on"
# The given-up save may still end once the server goes on: one whole report either way.
if ! cmp -s "$served/report.txt" "$E2E_TMP/old.txt"; then
    grep -aq '^Liczba pyta' "$served/report.txt" && grep -aq '^Wynik: 0.0%' "$served/report.txt" ||
        fail "the report on the share is neither the earlier nor the new one"
    echo "note: the given-up save ended when the server went on"
fi
kill -KILL "$PROGRAM_PID"
e2e_wait_exit
[[ "$(ls -A "$served")" == report.txt ]] || fail "the share holds $(ls -A "$served" | tr '\n' ' ')"
echo PASS

# SPDX-License-Identifier: GPL-3.0-or-later
# Source it: e2e_wait_until SECONDS COMMAND... runs the command every 50 ms until it succeeds
# and returns 1 when it has not within the seconds. The command runs in the caller's shell, so
# what it sets stays set.
e2e_wait_until() {
    local deadline=$(($(e2e_now_ms) + $1 * 1000))
    shift
    until "$@"; do
        (($(e2e_now_ms) < deadline)) || return 1
        sleep 0.05
    done
}

# Milliseconds on the real clock; the locale's decimal mark may be a comma.
e2e_now_ms() {
    local microseconds="${EPOCHREALTIME//[.,]/}"
    echo $((microseconds / 1000))
}

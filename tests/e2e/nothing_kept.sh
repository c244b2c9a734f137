#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program keeps nothing between runs: with a home and settings folder of their own, a drill,
# a report saved through the dialog and "Koniec" leave both as empty as they were, and no
# process is left behind. Where no session bus is set, libdbus would have dbus-launch (package
# dbus-x11) start one, which writes into the home and outlives the program: E2E_DBUS_LAUNCH=with
# or without runs the test with dbus-launch or without it, whatever the machine has, changing
# /usr/bin only in a mount namespace of the test's own.
source "$(dirname "$0")/lib.sh"
program="$1"
dbus_launch=/usr/bin/dbus-launch # where libdbus runs it from, whatever PATH says
if [[ -n "${E2E_DBUS_LAUNCH:-}" && -z "${E2E_IN_NAMESPACE:-}" ]]; then
    arrange=""
    if [[ "$E2E_DBUS_LAUNCH" == with && ! -e "$dbus_launch" ]]; then
        arrange="mount -t overlay overlay -o lowerdir=$E2E_TMP/dbus-x11/usr/bin:/usr/bin /usr/bin"
    elif [[ "$E2E_DBUS_LAUNCH" == without && -e "$dbus_launch" ]]; then
        arrange="mount --bind /dev/null $dbus_launch"
    fi
    if [[ -n "$arrange" ]]; then
        ((EUID == 0)) || { echo "SKIP: only root can give the test a /usr/bin of its own"; exit 77; }
        if [[ "$E2E_DBUS_LAUNCH" == with ]]; then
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
            bash -c "$arrange && exec bash \"\$@\"" bash "$0" "$@" || exit
        exit 0
    fi
fi
case "${E2E_DBUS_LAUNCH:-}" in
with) [[ -x "$dbus_launch" ]] || fail "no $dbus_launch to try" ;;
without) [[ ! -x "$dbus_launch" ]] || fail "$dbus_launch is still there" ;;
esac

home="$E2E_TMP/fresh-home" config="$E2E_TMP/fresh-config" work="$E2E_TMP/work"
mkdir -p "$home" "$config" "$work"
cd "$work" # the save dialog opens in the current folder
e2e_start env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" XDG_CONFIG_HOME="$config" "$program"

e2e_click_control BStart
e2e_key 4 Return
e2e_save_report report.txt
e2e_end

for folder in "$home" "$config"; do
    left="$(cd "$folder" && find . -mindepth 1)"
    [[ -z "$left" ]] || fail "the run left in $folder: $left"
done
[[ "$(ls -A "$work")" == report.txt ]] || fail "the working folder holds more than the report: $(ls -A "$work")"
# A bus daemon that dbus-launch started carries the program's home in its environment.
left="$(grep -lsxF --null-data "HOME=$home" /proc/[0-9]*/environ | cut -d/ -f3 || true)"
[[ -z "$left" ]] || fail "the run left processes: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
echo "PASS"

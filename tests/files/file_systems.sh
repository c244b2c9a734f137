#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real process saves to the file systems that reports are kept on besides the system's own:
# FAT and exFAT pendrives (through their FUSE drivers), and a nearly full btrfs. A report saved,
# replaced and replaced again after the volume was mounted anew reads back whole, with nothing
# else on the volume; saves killed again and again leave no copy behind; on a full volume the
# replacement fails with the full disk's message and the old report stays whole, however it would
# have been written: through a copy, or in place (a second name, an owner the user cannot give,
# a folder the user cannot write). Loop devices and mounts need root; the ordinary user is nobody.
set -euo pipefail
helper="$1"
((EUID == 0)) || { echo "SKIP: mounting needs root"; exit 77; }
for tool in losetup fusefat mkfs.vfat fsck.vfat mount.exfat-fuse mkfs.exfat mkfs.btrfs fusermount setpriv; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -e /dev/fuse && -e /dev/loop-control ]] || { echo "SKIP: no FUSE or loop devices here"; exit 77; }

work="$(mktemp -d)"
chmod 711 "$work"
mnt="$work/volume"
loop=""
# A FUSE driver may still write its last changes to the image after the unmount has returned: a
# check of the volume waits until no process holds the image open.
image_held() {
    [[ -n "$(find /proc/[0-9]*/fd -lname "$work/*.img" -print -quit 2>/dev/null)" ]]
}
unmount() {
    if mountpoint -q "$mnt"; then fusermount -u "$mnt" 2>/dev/null || umount "$mnt"; fi
    local tries=0
    while image_held && ((tries++ < 200)); do sleep 0.05; done
}
cleanup() {
    unmount || true
    [[ -z "$loop" ]] || losetup -d "$loop" || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$mnt" "$work/reference"
# A copy the ordinary user may run.
cp "$helper" "$work/save_report"
helper="$work/save_report"
as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
for lines in 3 500 40; do
    "$helper" "$work/reference/$lines.txt" "$lines"
done

# round-trip NAME MOUNT-COMMAND...: the first save, a longer and a shorter replacement, each
# read back after mounting the volume again.
round_trip() {
    local name="$1"
    shift
    "$@" >/dev/null
    for lines in 3 500 40; do
        "$helper" "$mnt/report.txt" "$lines" || fail "$name: saving $lines lines"
        unmount
        "$@" >/dev/null
        cmp -s "$mnt/report.txt" "$work/reference/$lines.txt" ||
            fail "$name: $lines lines do not read back whole"
        [[ "$(ls -A "$mnt")" == report.txt ]] || fail "$name: the volume holds $(ls -A "$mnt" | tr '\n' ' ')"
    done
    unmount
    echo "ok: $name"
}

# killed NAME: saves killed at random moments, five times, each leave the earlier report or the
# new one whole beside at most the hidden copy of the one killed, which the next save removes;
# the last save leaves the report alone on the volume.
killed() {
    local name="$1" round lines=1000000 start duration_us delay_us listing
    "$helper" "$work/reference/$lines.txt" "$lines"
    "$helper" "$mnt/report.txt" 3
    start=$(date +%s%N)
    "$helper" "$mnt/report.txt" "$lines"
    duration_us=$((($(date +%s%N) - start) / 1000))
    for round in 1 2 3 4 5; do
        "$helper" "$mnt/report.txt" 3 || fail "$name: saving before kill $round"
        "$helper" "$mnt/report.txt" "$lines" &
        delay_us=$(((RANDOM * 32768 + RANDOM) % duration_us))
        sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
        kill -KILL $! 2>/dev/null || true
        wait $! 2>/dev/null || true
        cmp -s "$mnt/report.txt" "$work/reference/3.txt" || cmp -s "$mnt/report.txt" "$work/reference/$lines.txt" ||
            fail "$name: kill $round left the report neither whole"
        listing="$(ls -A "$mnt" | grep -vx report.txt || true)"
        [[ -z "$listing" || "$listing" == ".report.txt~tarvelio.tmp" ]] ||
            fail "$name: kill $round left $(echo $listing)"
    done
    "$helper" "$mnt/report.txt" 40 || fail "$name: saving after five kills"
    [[ "$(ls -A "$mnt")" == report.txt ]] || fail "$name: after five kills the volume holds $(ls -A "$mnt" | tr '\n' ' ')"
    echo "ok: $name, five killed saves leave nothing behind"
}

# fill [ROOM]: the volume full but for ROOM bytes at most, for names and owners to change.
fill() {
    local room="${1:-0}" free
    sync
    free=$(df -B1 --output=avail "$mnt" | tail -n 1)
    ((free > room)) && head -c $((free - room)) /dev/zero >"$mnt/fill" 2>/dev/null || true
    sync
}

# refused NAME FILE LINES SAVER-COMMAND... : the save of a report of LINES over the earlier one
# (reference/old.txt) fails with the full disk's message and leaves it and every other name as
# they were.
refused() {
    local name="$1" file="$2" lines="$3" status=0 before
    shift 3
    before="$(ls -AR "$mnt")"
    "$@" "$helper" "$file" "$lines" 2>"$work/error" || status=$?
    ((status == 1)) || fail "$name: exit status $status, expected a failure"
    [[ "$(cat "$work/error")" == "I/O error 28" ]] || fail "$name: '$(cat "$work/error")'"
    cmp -s "$file" "$work/reference/old.txt" || fail "$name: the earlier report changed"
    [[ "$(ls -AR "$mnt")" == "$before" ]] || fail "$name: the volume holds $(ls -AR "$mnt")"
    echo "ok: $name"
}
head -c 2850161 /dev/urandom >"$work/reference/old.txt"

truncate -s 8M "$work/fat.img"
mkfs.vfat "$work/fat.img" >/dev/null
round_trip FAT fusefat -o rw+ "$work/fat.img" "$mnt"

# The FAT driver says EPERM, not ENOSPC, when the volume is full.
fusefat -o rw+ "$work/fat.img" "$mnt" >/dev/null
rm "$mnt/report.txt"
cp "$work/reference/old.txt" "$mnt/report.txt"
fill
refused "full FAT, a longer report" "$mnt/report.txt" 200000
rm "$mnt/fill"
unmount
fsck.vfat -n "$work/fat.img" >/dev/null || fail "FAT: the volume does not pass fsck after the full save"

truncate -s 64M "$work/fat.img"
mkfs.vfat "$work/fat.img" >/dev/null
fusefat -o rw+ "$work/fat.img" "$mnt" >/dev/null
killed FAT
unmount
fsck.vfat -n "$work/fat.img" >/dev/null || fail "FAT: the volume does not pass fsck after the killed saves"

truncate -s 8M "$work/exfat.img"
loop="$(losetup -f --show "$work/exfat.img")"
mkfs.exfat "$loop" >/dev/null
round_trip exFAT mount.exfat-fuse "$loop" "$mnt"
losetup -d "$loop"
truncate -s 64M "$work/exfat.img"
loop="$(losetup -f --show "$work/exfat.img")"
mkfs.exfat "$loop" >/dev/null
mount.exfat-fuse "$loop" "$mnt" >/dev/null
killed exFAT
unmount
losetup -d "$loop"
loop=""

# Nearly full btrfs: too little room for a copy of the new report beside the old one, and an
# overwrite in place needs new blocks too, since btrfs writes every overwritten block anew: a
# reservation for the file's length, granted from the blocks it has, promises nothing. The new
# report is large enough for the overwrite to stop part-way, not at its first block.
head -c 24000000 /dev/urandom >"$work/reference/old.txt"
truncate -s 256M "$work/btrfs.img"
loop="$(losetup -f --show "$work/btrfs.img")"
mkfs.btrfs -q --mixed "$loop" >/dev/null 2>&1
mount "$loop" "$mnt"
chmod 755 "$mnt"
mkdir "$mnt/linked" "$mnt/locked" "$mnt/open"
chmod 777 "$mnt/open"
for folder in "$mnt" "$mnt/linked" "$mnt/locked" "$mnt/open"; do
    cp "$work/reference/old.txt" "$folder/report.txt"
done
ln "$mnt/linked/report.txt" "$mnt/linked/second name.txt"
chown nobody:nogroup "$mnt/locked/report.txt"
chown 23456:23456 "$mnt/open/report.txt"
chmod 666 "$mnt/open/report.txt"
fill 8000000
refused "nearly full btrfs" "$mnt/report.txt" 1000000
refused "nearly full btrfs, a second name" "$mnt/linked/report.txt" 1000000
refused "nearly full btrfs, a folder the user cannot write" "$mnt/locked/report.txt" 1000000 as_user
refused "nearly full btrfs, an owner the user cannot give" "$mnt/open/report.txt" 1000000 as_user
umount "$mnt"
mount "$loop" "$mnt"
for folder in "$mnt" "$mnt/linked" "$mnt/locked" "$mnt/open"; do
    cmp -s "$folder/report.txt" "$work/reference/old.txt" || fail "btrfs: $folder/report.txt changed on the disk"
done
cmp -s "$mnt/linked/report.txt" "$mnt/linked/second name.txt" || fail "btrfs: the second name lost the link"
echo PASS

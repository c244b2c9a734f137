#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real process saves to the file systems that reports are kept on besides the system's own:
# FAT and exFAT pendrives (through their FUSE drivers), and a nearly full btrfs. A report saved,
# replaced and replaced again after the volume was mounted anew reads back whole, with nothing
# else on the volume; on the full btrfs the replacement fails and the old report stays whole.
# Loop devices and mounts need root.
set -euo pipefail
helper="$1"
((EUID == 0)) || { echo "SKIP: mounting needs root"; exit 77; }
for tool in losetup fusefat mkfs.vfat mount.exfat-fuse mkfs.exfat mkfs.btrfs fusermount; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -e /dev/fuse && -e /dev/loop-control ]] || { echo "SKIP: no FUSE or loop devices here"; exit 77; }

work="$(mktemp -d)"
mnt="$work/volume"
loop=""
unmount() {
    if mountpoint -q "$mnt"; then fusermount -u "$mnt" 2>/dev/null || umount "$mnt"; fi
}
cleanup() {
    unmount || true
    [[ -z "$loop" ]] || losetup -d "$loop" || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$mnt" "$work/reference"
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

truncate -s 8M "$work/fat.img"
mkfs.vfat "$work/fat.img" >/dev/null
round_trip FAT fusefat -o rw+ "$work/fat.img" "$mnt"

truncate -s 8M "$work/exfat.img"
loop="$(losetup -f --show "$work/exfat.img")"
mkfs.exfat "$loop" >/dev/null
round_trip exFAT mount.exfat-fuse "$loop" "$mnt"
losetup -d "$loop"
loop=""

# Full but for a little: too little for a copy of a larger report beside the old one. btrfs
# writes every overwritten block anew, so rewriting the old file in place could stop half-way.
truncate -s 120M "$work/btrfs.img"
loop="$(losetup -f --show "$work/btrfs.img")"
mkfs.btrfs -q --mixed "$loop" >/dev/null 2>&1
mount "$loop" "$mnt"
head -c 3850000 /dev/urandom >"$work/reference/old.txt"
cp "$work/reference/old.txt" "$mnt/report.txt"
head -c 200M /dev/urandom >"$mnt/fill" 2>/dev/null || true
sync
status=0
"$helper" "$mnt/report.txt" 300000 2>"$work/error" || status=$?
((status == 1)) || fail "btrfs: exit status $status, expected a failure"
[[ "$(cat "$work/error")" == "I/O error 28" ]] || fail "btrfs: '$(cat "$work/error")'"
umount "$mnt"
mount "$loop" "$mnt"
cmp -s "$mnt/report.txt" "$work/reference/old.txt" || fail "btrfs: the earlier report changed"
[[ "$(ls -A "$mnt" | tr '\n' ' ')" == "fill report.txt " ]] || fail "btrfs: the volume holds $(ls -A "$mnt")"
echo "ok: nearly full btrfs"
echo PASS

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real process saves its report while strace injects faults into its system calls: an
# interrupted call is retried, a failure at any step leaves the earlier report byte-identical
# and nothing else in the folder, and the folder is synced after the rename.
set -euo pipefail
helper="$1"
source "$(dirname "$0")/../support/save_folder.sh"
need_tracing
"$helper" "$work/reference/new.txt" 3
head -c 4096 /dev/urandom >"$work/reference/old.txt" # larger than the new report
head -c 20 /dev/urandom >"$work/reference/short.txt"
old=old.txt # the earlier report of the next case

# case NAME EXPECTED LINK STRACE-ARGUMENTS...: EXPECTED is "saved" or the error's message; with
# LINK "linked" the report has a second name, so it is rewritten in place.
case_() {
    local name="$1" expected="$2" link="$3" status=0
    shift 3
    fresh_folder "$old"
    local names="report.txt"
    if declare -F before_case >/dev/null; then before_case; fi
    if [[ "$link" == linked ]]; then
        ln "$dir/report.txt" "$dir/second name.txt"
        names=$'report.txt\nsecond name.txt'
    fi
    strace -qq -o "$work/trace" -y "$@" "$helper" "$dir/report.txt" 3 2>"$work/error" || status=$?
    if [[ "$expected" == saved ]]; then
        ((status == 0)) || fail "$name: $(cat "$work/error")"
        cmp -s "$dir/report.txt" "$work/reference/new.txt" || fail "$name: the report is not the new one"
    else
        ((status == 1)) || fail "$name: exit status $status, expected a failure"
        [[ "$(cat "$work/error")" == "$expected" ]] || fail "$name: '$(cat "$work/error")', expected '$expected'"
        cmp -s "$dir/report.txt" "$work/reference/$old" || fail "$name: the earlier report changed"
    fi
    if [[ "$link" == linked ]]; then
        cmp -s "$dir/report.txt" "$dir/second name.txt" || fail "$name: the second name lost the link"
    fi
    [[ "$(ls -A "$dir")" == "$names" ]] || fail "$name: the folder holds $(ls -A "$dir" | tr '\n' ' ')"
    echo "ok: $name"
}

case_ "fsync of the file interrupted" saved single -e inject=fsync:error=EINTR:when=1
case_ "fsync of the folder interrupted" saved single -e inject=fsync:error=EINTR:when=2
case_ "linkat interrupted" saved single -e inject=linkat:error=EINTR:when=1
case_ "renameat interrupted" saved single -e inject=renameat:error=EINTR:when=1
# Linux frees the descriptor even then: it is not closed again.
case_ "close interrupted, in place" saved linked -P "$dir/report.txt" -e inject=close:error=EINTR
case_ "no room for a copy" saved single -e inject=write:error=ENOSPC
# The folder's sixth open is the unnamed file's: after the look at the name on the way, the
# folder, the old file's O_PATH, its lock and the folder's listing.
case_ "no unnamed files" saved single -P "$dir" -e inject=openat:error=EOPNOTSUPP:when=6
case_ "no unnamed files, rename fails" "I/O error 5" single -P "$dir" \
    -e inject=openat:error=EOPNOTSUPP:when=6 -e inject=renameat:error=EIO
case_ "fsync of the file fails" "I/O error 5" single -e inject=fsync:error=EIO:when=1
case_ "rename fails" "I/O error 5" single -e inject=renameat:error=EIO
case_ "in place, no room" "I/O error 28" linked -e inject=fallocate:error=ENOSPC
case_ "in place, write fails" "I/O error 5" linked -e inject=pwrite64:error=EIO
case_ "in place, shortening fails" "I/O error 5" linked -e inject=ftruncate:error=EIO
case_ "in place, fsync fails" "I/O error 5" linked -e inject=fsync:error=EIO:when=1
# NFS and SMB make the lock a byte-range lock on the whole file, which only a descriptor open for
# writing may take (EBADF otherwise): the lock is then taken through one.
case_ "the lock needs writing" saved single -e inject=flock:error=EBADF:when=1
case_ "the lock needs writing, in place" saved linked -e inject=flock:error=EBADF:when=1

# What a FUSE file system, a share or a pendrive refuses is no reason to fail. The old file's mode
# differs from a new file's, so a refused fchmod shows; a refused fchown needs another owner.
for error in ENOSYS EPERM EOPNOTSUPP; do
    before_case() { chmod 0640 "$dir/report.txt"; }
    case_ "fchmod refused with $error" saved single -e inject=fchmod:error=$error
    [[ "$(stat -c %a "$dir/report.txt")" == 640 ]] || fail "fchmod $error: mode $(stat -c %a "$dir/report.txt")"
    unset -f before_case
    case_ "linkat refused with $error" saved single -e inject=linkat:error=$error
    case_ "unnamed files refused with $error" saved single -P "$dir" -e inject=openat:error=$error:when=6
    case_ "fallocate refused with $error, in place" saved linked -e inject=fallocate:error=$error
    # Without a reservation a shorter report is written over blocks the file has; a longer one
    # first grows the file, and no earlier byte changes when that finds the disk full.
    case_ "fallocate refused with $error, no room for a copy, shorter" saved single \
        -e inject=write:error=ENOSPC:when=1 -e inject=fallocate:error=$error
    old=short.txt
    case_ "fallocate refused with $error, no room for a copy, longer" "I/O error 28" single \
        -e inject=write:error=ENOSPC:when=1 -e inject=fallocate:error=$error \
        -e inject=pwrite64:error=ENOSPC
    old=old.txt
    if ((EUID == 0)); then
        before_case() { chown nobody:nogroup "$dir/report.txt"; }
        case_ "fchown refused with $error" saved single -e inject=fchown:error=$error
        [[ "$(stat -c %U "$dir/report.txt")" == nobody ]] || fail "fchown $error: owner $(stat -c %U "$dir/report.txt")"
        unset -f before_case
    fi
done

# Killed between naming the new file and renaming it, with and without unnamed files: the hidden
# copy left behind is named from the report's name, and the next save removes it; a file of the
# user's of such a name that has another name too stays.
for unnamed in yes no; do
    fresh_folder old.txt
    echo "the user's" >"$dir/.report.txt~tarvelio-7.tmp"
    ln "$dir/.report.txt~tarvelio-7.tmp" "$work/kept"
    faults=(-e inject=renameat:signal=SIGKILL)
    [[ "$unnamed" == yes ]] || faults+=(-P "$dir" -e inject=openat:error=EOPNOTSUPP:when=6)
    strace -qq -o /dev/null "${faults[@]}" "$helper" "$dir/report.txt" 3 2>/dev/null || true
    (($(ls -A "$dir" | wc -l) == 3)) || fail "the killed save left $(ls -A "$dir" | tr '\n' ' ')"
    "$helper" "$dir/report.txt" 3
    [[ "$(ls -A "$dir" | tr '\n' ' ')" == ".report.txt~tarvelio-7.tmp report.txt " ]] ||
        fail "after the next save the folder holds $(ls -A "$dir" | tr '\n' ' ')"
    cmp -s "$dir/report.txt" "$work/reference/new.txt" || fail "the next save is not the new report"
    rm "$work/kept"
    echo "ok: the leftover of a killed save removed by the next (unnamed files: $unnamed)"
done

# The new name is made durable: the folder is synced after it.
case_ "traced" saved single -e trace=linkat,renameat,fsync
[[ "$(tail -n 1 "$work/trace")" =~ ^fsync\([0-9]+\<"$dir"\>\)\ +=\ 0$ ]] ||
    fail "the folder is not synced after the rename: $(tail -n 3 "$work/trace")"
echo PASS

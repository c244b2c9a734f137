#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real process saves its report while strace injects faults into its system calls: an
# interrupted call is retried, a failure at any step leaves the earlier report byte-identical
# and nothing else in the folder, and the folder is synced after the rename.
set -euo pipefail
helper="$1"
source "$(dirname "$0")/../support/need.sh"
need_tools strace
strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: tracing is not allowed here"; exit 77; }

# LeakSanitizer cannot work under a tracer; the untraced tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
dir="$work/folder"
mkdir "$work/reference"
"$helper" "$work/reference/new.txt" 3
head -c 4096 /dev/urandom >"$work/reference/old.txt" # larger than the new report

# case NAME EXPECTED LINK STRACE-ARGUMENTS...: EXPECTED is "saved" or the error's message; with
# LINK "linked" the report has a second name, so it is rewritten in place.
case_() {
    local name="$1" expected="$2" link="$3" status=0
    shift 3
    rm -rf "$dir"
    mkdir "$dir"
    cp "$work/reference/old.txt" "$dir/report.txt"
    local names="report.txt"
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
        cmp -s "$dir/report.txt" "$work/reference/old.txt" || fail "$name: the earlier report changed"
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
case_ "no unnamed files" saved single -P "$dir" -e inject=openat:error=EOPNOTSUPP:when=2
case_ "no unnamed files, rename fails" "I/O error 5" single -P "$dir" \
    -e inject=openat:error=EOPNOTSUPP:when=2 -e inject=renameat:error=EIO
case_ "fsync of the file fails" "I/O error 5" single -e inject=fsync:error=EIO:when=1
case_ "rename fails" "I/O error 5" single -e inject=renameat:error=EIO
case_ "in place, no room" "I/O error 28" linked -e inject=fallocate:error=ENOSPC
case_ "in place, write fails" "I/O error 5" linked -e inject=pwrite64:error=EIO
case_ "in place, shortening fails" "I/O error 5" linked -e inject=ftruncate:error=EIO
case_ "in place, fsync fails" "I/O error 5" linked -e inject=fsync:error=EIO:when=1

# The new name is made durable: the folder is synced after it.
case_ "traced" saved single -e trace=linkat,renameat,fsync
[[ "$(tail -n 1 "$work/trace")" =~ ^fsync\([0-9]+\<"$dir"\>\)\ +=\ 0$ ]] ||
    fail "the folder is not synced after the rename: $(tail -n 3 "$work/trace")"
echo PASS

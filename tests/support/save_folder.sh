# SPDX-License-Identifier: GPL-3.0-or-later
# Source it, in the scripts that drive the save helper (tests/files/save_report): fail, a work
# folder removed at exit with the reference reports in work/reference, and dir, the folder saved
# into.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
dir="$work/folder"
mkdir "$work/reference"

# The folder saved into made anew, holding only report.txt, a copy of the reference named.
fresh_folder() { # reference file name
    rm -rf "$dir"
    mkdir "$dir"
    cp "$work/reference/$1" "$dir/report.txt"
}

# strace, allowed to trace; LeakSanitizer, which cannot work under a tracer, is off: the untraced
# tests look for leaks.
need_tracing() {
    source "$(dirname "${BASH_SOURCE[0]}")/need.sh"
    need_tools strace
    strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: tracing is not allowed here"; exit 77; }
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of the package from copies of one source tree, in different folders and with
# different file times, give byte-identical .deb files, also where the program was first built
# in the first copy as scripts/run.sh builds it, without SOURCE_DATE_EPOCH.
# Usage: reproducible.sh SOURCE-FOLDER
set -euo pipefail
source="$1"
source "$source/tests/support/need.sh"
need_tools git cmake cpack dpkg-buildflags dpkg-shlibdeps
epoch="$(git -C "$source" log -1 --format=%ct 2>/dev/null)" || skip_or_fail "$source is not a git checkout"
export SOURCE_DATE_EPOCH="$epoch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for copy in first second; do
    mkdir "$work/$copy"
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
        xargs -0 cp --parents -t "$work/$copy")
    if [[ "$copy" == first ]]; then
        (cd "$work/$copy" && unset SOURCE_DATE_EPOCH && cmake --preset release &&
            cmake --build --preset release -j"$(nproc)" --target tarvelio) >"$work/run.log" 2>&1 ||
            { cat "$work/run.log"; echo "FAIL: the build of scripts/run.sh"; exit 1; }
    fi
    "$work/$copy/scripts/build-package.sh" >"$work/$copy.log" 2>&1 || { cat "$work/$copy.log"; echo "FAIL: the $copy build"; exit 1; }
    cp "$(tail -n1 "$work/$copy.log")" "$work/$copy.deb"
done

if ! cmp "$work/first.deb" "$work/second.deb"; then
    diff <(dpkg-deb --contents "$work/first.deb") <(dpkg-deb --contents "$work/second.deb") || true
    diff <(dpkg-deb --ctrl-tarfile "$work/first.deb" | tar -xO ./md5sums) \
        <(dpkg-deb --ctrl-tarfile "$work/second.deb" | tar -xO ./md5sums) || true
    echo "FAIL: two builds of one source differ"
    exit 1
fi
echo "PASS"

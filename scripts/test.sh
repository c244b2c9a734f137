#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything three times (plain, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and with clang; see CMakePresets.json) and runs every test in each
# build. Every build runs even when an earlier one failed; the script fails at the end if any did.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run test package
"$here/scripts/locales.sh"
jobs="$(nproc)"
# Everything is installed now: a test that would skip for a missing tool or locale fails instead.
export TARVELIO_NO_SKIP=1
cd "$here"

failed=()
run_suite() { # preset
    local name="$1"
    if cmake --preset "$name" >/dev/null && cmake --build --preset "$name" -j"$jobs" &&
        ctest --preset "$name" -j"$jobs"; then
        echo "== $name: passed"
    else
        echo "== $name: FAILED"
        failed+=("$name")
    fi
}
run_suite plain
run_suite sanitized
run_suite clang

if ((${#failed[@]})); then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
echo "All builds passed."

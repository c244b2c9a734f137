#!/bin/bash
# Installs what is missing, builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. Every build runs even when an
# earlier one failed; the script fails at the end if any did.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run test
"$here/scripts/locales.sh"
jobs="$(nproc)"

# Widget tests need no display; each end-to-end test starts an X server of its own.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"

failed=()
run_suite() { # name, build folder, extra cmake arguments...
  local name="$1" dir="$2"; shift 2
  if cmake -S "$here" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$jobs" &&
    ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 600; then
    echo "== $name: passed"
  else
    echo "== $name: FAILED"
    failed+=("$name")
  fi
}
run_suite plain "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite sanitized "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTARVELIO_SANITIZE=ON

if ((${#failed[@]})); then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
echo "All builds passed."

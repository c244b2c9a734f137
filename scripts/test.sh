#!/bin/bash
# Installs what is missing, builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"

# Widget tests need no display; each end-to-end test starts an X server of its own.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"

run_suite() { # build folder, extra cmake arguments...
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 600
}
run_suite "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTARVELIO_SANITIZE=ON

# SPDX-License-Identifier: GPL-3.0-or-later
# Source it: what a test script needs from the machine. Where something is missing the test
# ends with CTest's skip code 77 and says what; with TARVELIO_NO_SKIP=1 (scripts/test.sh sets
# it, having installed everything) the same is a failure.

skip_or_fail() { # what is missing
    if [[ "${TARVELIO_NO_SKIP:-}" == 1 ]]; then
        echo "FAIL: $1 (TARVELIO_NO_SKIP=1: every tool must be installed)" >&2
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}

# Commands on PATH, or executables by their absolute path.
need_tools() { # command...
    local tool missing=()
    for tool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
    ((${#missing[@]} == 0)) || skip_or_fail "not installed: ${missing[*]}"
}

need_locale() { # name, e.g. pl_PL.UTF-8
    [[ "$(LC_ALL="$1" locale charmap 2>/dev/null)" == UTF-8 ]] ||
        skip_or_fail "the locale $1 is not available (scripts/locales.sh generates it)"
}

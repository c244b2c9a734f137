#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a short drill on the program in a private X server, in the Polish locale, and writes a
# screenshot of its window during a question, by default to docs/drill.png.
# Usage: scripts/screenshot.sh [program] [output.png]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath -m "${1:-$here/build-release/window/tarvelio}")"
output="$(realpath -m "${2:-$here/docs/drill.png}")"
[[ -x "$program" ]] || { echo "no program at $program; build it first (scripts/run.sh)" >&2; exit 1; }
if [[ -z "${SCREENSHOT_HOME:-}" ]]; then
    # A session bus for the accessibility registry the drill reads the questions from, and a
    # home of its own for whatever they keep.
    home="$(mktemp -d)"
    status=0
    SCREENSHOT_HOME="$home" HOME="$home" XDG_RUNTIME_DIR="$home" XDG_CONFIG_HOME="$home/config" \
        dbus-run-session -- bash "$0" "$program" "$output" || status=$?
    rm -rf "$home"
    exit "$status"
fi
source "$here/scripts/lib/program.sh"
e2e_start_x
LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8 /usr/bin/python3 "$here/scripts/screenshot-drill.py" "$program" "$output"
echo "$output"

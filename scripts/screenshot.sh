#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program in a private X server and writes a screenshot of its window, by default
# to docs/window.png. Usage: scripts/screenshot.sh [program] [output.png]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build-release/window/tarvelio}"
output="${2:-$here/docs/window.png}"
[[ -x "$program" ]] || { echo "no program at $program; build it first (scripts/run.sh)" >&2; exit 1; }
source "$here/scripts/lib/program.sh"
e2e_start "$program"
import -window "$WID" "$output"
echo "$output"

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's PNG icons from their drawings, by default into desktop/icons/SIZExSIZE/
# (they are kept in the repository so that building needs no SVG renderer).
# Usage: scripts/render-icons.sh [folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
icons="$here/desktop/icons"
out="${1:-$icons}"
name=org.tarvelio.Tarvelio
for size in 16 32 48 64 128 256; do
    drawing="$icons/$name.svg"
    ((size > 16)) || drawing="$icons/small.svg"
    mkdir -p "$out/${size}x$size"
    rsvg-convert --width "$size" --height "$size" "$drawing" --output "$out/${size}x$size/$name.png"
done

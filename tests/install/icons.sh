#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The PNG icons kept in the repository are the renderings of their drawings, at their sizes.
# Usage: icons.sh SOURCE-FOLDER
set -euo pipefail
source "$(dirname "$0")/../support/need.sh"
need_tools rsvg-convert identify compare
source="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$source/scripts/render-icons.sh" "$out"
status=0
for rendered in "$out"/*/org.tarvelio.Tarvelio.png; do
    size="$(basename "$(dirname "$rendered")")"
    kept="$source/desktop/icons/$size/org.tarvelio.Tarvelio.png"
    [[ "$(identify -format '%wx%h' "$kept")" == "$size" ]] || { echo "FAIL: $kept is not $size"; status=1; }
    differing="$(compare -metric AE "$kept" "$rendered" null: 2>&1 || true)"
    [[ "$differing" == 0 ]] || { echo "FAIL: $kept differs from its drawing in $differing pixels (scripts/render-icons.sh renders it)"; status=1; }
done
((status == 0)) && echo "PASS"
exit "$status"

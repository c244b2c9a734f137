#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under X: its window appears where designed, and a screenshot shows the pie
# gauge's money green disc and the button-face background at the design's coordinates.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

eval "$(xdotool getwindowgeometry --shell "$WID")"
[[ "$X,$Y" == "143,103" ]] || fail "the window is at $X,$Y"
[[ "${WIDTH}x$HEIGHT" == 730x415 ]] || fail "the window's client area is ${WIDTH}x$HEIGHT"

shot="$E2E_TMP/shot.png"
e2e_shot "$shot"
# Client coordinates of the design; on bare X the client area starts at the window's position.
at() { e2e_pixel "$shot" $((X + $1)) $((Y + $2)); }
expect() { # x, y, colour, what
    local seen
    seen="$(at "$1" "$2")"
    [[ "$seen" == "$3" ]] || fail "$4 at $1,$2 is $seen, not $3"
}
expect 332 251 "192,220,192" "the gauge's disc, left of its percentage"
expect 395 320 "192,220,192" "the gauge's disc, below its percentage"
# Without a platform theme the button face is that of Qt's Fusion palette.
expect 200 340 "239,239,239" "the window's background"
expect 720 200 "239,239,239" "the window's background right of the history"
expect 476 170 "239,239,239" "the background outside the gauge's disc"
echo "PASS"

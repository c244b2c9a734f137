#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a screen of E2E_SCREEN pixels (at QT_SCALE_FACTOR, if set) on the desktop
# E2E_SESSION names: the whole window, its frame included, lies on the screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sessions.sh"
need_tools xprop xwininfo
program="$1"
size="${E2E_SCREEN:?}"
e2e_session_start "$size"
e2e_start "$program"

# The frame from the client's place on the screen and the margins the window manager reports.
frame() {
    local x y w h left=0 right=0 top=0 bottom=0 extents
    read -r x y w h < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
        END {print x, y, w, h}')
    extents="$(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
    [[ -n "$extents" ]] && IFS=, read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))"
}
inside() {
    local x0 y0 x1 y1
    read -r x0 y0 x1 y1 < <(frame)
    ((x0 >= 0 && y0 >= 0 && x1 <= ${size%x*} && y1 <= ${size#*x}))
}
# The window is active by now; a fit still under way shows within a few polls.
e2e_wait_until 20 inside || fail "the frame ($(frame)) is not inside the ${size} screen"
e2e_shot "$E2E_TMP/screen.png"
[[ -n "${E2E_SHOT:-}" ]] && cp "$E2E_TMP/screen.png" "$E2E_SHOT"
echo "PASS: frame $(frame) on $size"

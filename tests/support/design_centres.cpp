// SPDX-License-Identifier: GPL-3.0-or-later
// Prints each control of the window's design as "NAME X Y", its centre in client pixels, for
// the scripts that click a control by its name.
#include "window/design.h"

#include <cstdio>

int main() {
    for (const window::ControlDesign& control : window::formDesign) {
        const QRect& place = control.geometry;
        std::printf("%s %d %d\n", control.name, place.x() + place.width() / 2,
                    place.y() + place.height() / 2);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/pie_geometry.h"

#include <algorithm>

namespace window {

PieGeometry pieGeometry(QSize size, int percent) {
    const int side = std::min(size.width(), size.height());
    const QRectF square((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    // A 1 px pen is centred on the path: half a pixel in keeps the outline on whole pixels.
    return {square.adjusted(0.5, 0.5, -0.5, -0.5), 90.0, -3.6 * percent};
}

} // namespace window

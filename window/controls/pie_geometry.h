// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSize>

namespace window {

// Where the pie gauge draws: a disc within the largest centred square, its 1 px outline
// inside it, and the sector from twelve o'clock clockwise over percent of the disc. Angles are
// in degrees, counter-clockwise from three o'clock, as QPainter takes them.
struct PieGeometry {
    QRectF disc;
    qreal startDegrees;
    qreal spanDegrees;
};

PieGeometry pieGeometry(QSize size, int percent);

} // namespace window

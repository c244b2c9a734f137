// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMarginsF>
#include <QRectF>

namespace companion {

// Where the progress chart draws: the plot inside the area less the room for the axes' labels,
// the sessions at equal steps from its left edge to its right (one session in the middle), and
// the share right from 0 % at its bottom to 100 % at its top; a share outside that range is
// drawn at the nearer edge.
struct ChartLayout {
    QRectF plot;
    int sessions = 0;

    qreal x(int session) const;
    qreal y(double percent) const;
};

ChartLayout chartLayout(const QRectF& area, const QMarginsF& labels, int sessions);

} // namespace companion

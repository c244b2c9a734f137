// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/views/chart_layout.h"

#include <algorithm>

namespace companion {

qreal ChartLayout::x(int session) const {
    if (sessions <= 1) {
        return plot.center().x();
    }
    return plot.left() + plot.width() * session / (sessions - 1);
}

qreal ChartLayout::y(double percent) const {
    return plot.bottom() - plot.height() * std::clamp(percent, 0.0, 100.0) / 100.0;
}

ChartLayout chartLayout(const QRectF& area, const QMarginsF& labels, int sessions) {
    QRectF plot = area.marginsRemoved(labels);
    if (plot.width() < 0 || plot.height() < 0) {
        plot = QRectF(plot.topLeft(),
                      QSizeF(std::max(0.0, plot.width()), std::max(0.0, plot.height())));
    }
    return {plot, std::max(0, sessions)};
}

} // namespace companion

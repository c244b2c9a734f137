// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/plain_background.h"

namespace window {

std::optional<QColor> plainBackground(const QWidget& widget) {
    for (const QWidget* below = widget.parentWidget(); below; below = below->parentWidget()) {
        if (below->autoFillBackground() || below->isWindow()) {
            const QBrush brush = below->palette().brush(below->backgroundRole());
            if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) {
                return std::nullopt;
            }
            return brush.color();
        }
    }
    return std::nullopt;
}

void setPaintsWholeRectangle(QWidget& widget, bool whole) {
    if (widget.testAttribute(Qt::WA_OpaquePaintEvent) == whole) {
        return;
    }
    widget.setAttribute(Qt::WA_OpaquePaintEvent, whole);
    if (!whole) {
        widget.update();
    }
}

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/time_bar.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace window {

namespace {

// Draws a sunken frame and a highlight-coloured fill. setRange and paintEvent both take the fill
// from filledWidth and barArea, so the strip marked for repainting is the one whose colour
// changes.
constexpr int frameWidth = 1;
constexpr int innerBorder = 5;

} // namespace

TimeBar::TimeBar(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TimeBar::barArea() const {
    const int inset = frameWidth + innerBorder;
    return rect().adjusted(inset, inset, -inset, -inset);
}

int TimeBar::filledWidth(std::int32_t position, std::int32_t max) const {
    if (max <= 0) {
        return 0;
    }
    // The product is taken in 64 bits so that a large position cannot overflow it. A 209 px wide
    // bar has 197 px inside; 1500 of 6000 fills 197 * 1500 / 6000 = 49.
    const std::int64_t width = barArea().width();
    return static_cast<int>(width * std::clamp(position, 0, max) / max);
}

void TimeBar::setRange(std::int32_t position, std::int32_t max) {
    const int before = filledWidth();
    position_ = position;
    max_ = max;
    const int after = filledWidth();
    if (after == before) {
        return;
    }
    const QRect area = barArea();
    update(area.left() + std::min(before, after), area.top(), std::abs(after - before),
           area.height());
}

void TimeBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    qDrawShadePanel(&painter, rect(), palette(), true, frameWidth);
    QRect filled = barArea();
    filled.setWidth(filledWidth());
    painter.fillRect(filled, palette().highlight());
}

} // namespace window

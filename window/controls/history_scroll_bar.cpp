// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/history_scroll_bar.h"

#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace window {

HistoryScrollBar::HistoryScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

HistoryScrollBar::Together::Together(HistoryScrollBar& bar) : bar_(bar) {
    bar_.holding_ = true;
}

HistoryScrollBar::Together::~Together() {
    bar_.holding_ = false;
    if (const auto change = std::exchange(bar_.held_, std::nullopt)) {
        bar_.showChange(*change);
    }
}

bool HistoryScrollBar::Look::sameButHandleAndArrows(const Look& other) const {
    const QStyleOptionSlider& a = option;
    const QStyleOptionSlider& b = other.option;
    return a.rect == b.rect && a.state == b.state && a.palette == b.palette &&
           a.orientation == b.orientation && a.upsideDown == b.upsideDown &&
           a.direction == b.direction && a.activeSubControls == b.activeSubControls &&
           a.subControls == b.subControls && (a.minimum == a.maximum) == (b.minimum == b.maximum);
}

// A style may show an arrow differently where the bar is at its end.
bool HistoryScrollBar::Look::sameArrows(const Look& other) const {
    const QStyleOptionSlider& a = option;
    const QStyleOptionSlider& b = other.option;
    return (a.sliderValue == a.minimum) == (b.sliderValue == b.minimum) &&
           (a.sliderValue == a.maximum) == (b.sliderValue == b.maximum);
}

HistoryScrollBar::Look HistoryScrollBar::look() const {
    Look shown;
    initStyleOption(&shown.option);
    shown.handle = style()->subControlRect(QStyle::CC_ScrollBar, &shown.option,
                                           QStyle::SC_ScrollBarSlider, this);
    return shown;
}

void HistoryScrollBar::sliderChange(SliderChange change) {
    if (holding_) {
        held_ = change;
    } else {
        showChange(change);
    }
}

// Only what differs from the last paint is painted again.
void HistoryScrollBar::showChange(SliderChange change) {
    const Look now = look();
    if (!painted_ || !now.sameButHandleAndArrows(*painted_)) {
        QScrollBar::sliderChange(change);
        return;
    }
    QRegion changed;
    if (now.handle != painted_->handle) {
        changed = handleMoved(painted_->handle, now.handle);
    }
    if (!now.sameArrows(*painted_)) {
        for (const auto arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            changed += style()
                           ->subControlRect(QStyle::CC_ScrollBar, &now.option, arrow, this)
                           .adjusted(-edge, -edge, edge, edge);
        }
    }
    if (!changed.isEmpty()) {
        update(changed);
    }
}

// The handle is the same all along, and so is the groove, but for the handle's ends: a row on
// the same side of both ends before and after shows the same. What changes lies between an old
// end and its new place.
QRegion HistoryScrollBar::handleMoved(QRect before, QRect after) const {
    QRegion moved;
    for (const auto& [from, to] :
         {std::pair(before.top(), after.top()), std::pair(before.bottom(), after.bottom())}) {
        if (from != to) {
            moved +=
                QRect(0, std::min(from, to) - edge, width(), std::abs(to - from) + 2 * edge + 1);
        }
    }
    return moved;
}

void HistoryScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    painted_ = look();
}

} // namespace window

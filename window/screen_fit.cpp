// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace window {

QRect fittedFrame(const QRect& frame, const QRect& available) {
    if (available.contains(frame)) {
        return frame;
    }
    const QSize size = frame.size().boundedTo(available.size());
    const int x =
        std::clamp(frame.x(), available.x(), available.x() + available.width() - size.width());
    const int y =
        std::clamp(frame.y(), available.y(), available.y() + available.height() - size.height());
    return {QPoint(x, y), size};
}

ScreenFit::ScreenFit(QWidget& window) : window_(window) {
    window_.installEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (!shown_) {
            shown_ = true;
            designedPosition_ = window_.frameGeometry().topLeft();
            designedClientSize_ = window_.size();
            if (QWindow* handle = window_.windowHandle()) {
                handle->installEventFilter(this);
            }
            fitOnFrameChange();
        }
        break;
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
        if (shown_) {
            fitOnFrameChange();
        }
        break;
    case QEvent::WindowActivate:
        // A window manager has framed the window by the time it activates it.
        if (shown_) {
            fitOnFrameChange();
            stopWatching();
        }
        break;
    default:
        break;
    }
    return false;
}

void ScreenFit::fitOnFrameChange() {
    // The platform's own margins: the widget's frame geometry follows them only later.
    const QMargins margins = window_.windowHandle()->frameMargins();
    const QRect client = window_.geometry();
    const QRect frame = client.marginsAdded(margins);
    // Margins read while a window manager is still building its frame can be negative.
    const bool valid =
        margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    if (!valid || fittedMargins_ == margins) {
        return;
    }
    fittedMargins_ = margins;
    if (window_.windowState() != Qt::WindowNoState) {
        return; // maximised, full screen or minimised by the user or the window manager
    }
    const QRect fitted = fittedFrame(QRect(designedPosition_, designedClientSize_.grownBy(margins)),
                                     window_.screen()->availableGeometry());
    if (fitted == frame) {
        return;
    }
    // The client's geometry: moving the frame would count with the widget's stale margins.
    window_.setGeometry(fitted.marginsRemoved(margins));
}

void ScreenFit::stopWatching() {
    window_.removeEventFilter(this);
    if (QWindow* handle = window_.windowHandle()) {
        handle->removeEventFilter(this);
    }
}

} // namespace window

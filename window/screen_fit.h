// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace window {

// The frame as designed where it lies wholly inside the screen's available area; otherwise
// moved into that area, and shrunk where it is larger than the area.
QRect fittedFrame(const QRect& frame, const QRect& available);

// Keeps a top-level window's frame at the place and size it has when first shown where they fit
// its screen, and otherwise moves and shrinks the frame into the screen's available area. A
// window manager frames the window only once it is mapped, so the fit is made again whenever
// the frame's margins change, until the window is first activated; a window the user moves is
// left where it is. Under Wayland the compositor places windows, so only the size is ours.
class ScreenFit : public QObject {
  public:
    explicit ScreenFit(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitOnFrameChange();
    void stopWatching();

    QWidget& window_;
    bool shown_ = false;
    QPoint designedPosition_;
    QSize designedClientSize_;
    std::optional<QMargins> fittedMargins_;
};

} // namespace window

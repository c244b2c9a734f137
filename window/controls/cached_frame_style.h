// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace window {

// The application's style, but a text box's frame, with the background behind its rounded
// corners, is drawn once for each size and look and kept: a box whose text alone changes then
// repaints its text over a copy. Redrawing the antialiased frames took a third of a judgement.
class CachedFrameStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // One for the application, deleted with it.
    static CachedFrameStyle& instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

  private:
    explicit CachedFrameStyle(QStyle* base);
};

// The box's frame is drawn by the style above.
void cacheFrame(QWidget& box);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/cached_frame_style.h"

#include "window/controls/plain_background.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <optional>

namespace window {

namespace {

QString cacheKey(const QStyleOptionFrame& frame, QColor background) {
    return QString("tarvelio-frame-%1x%2-%3-%4-%5-%6-%7")
        .arg(frame.rect.width())
        .arg(frame.rect.height())
        .arg(static_cast<uint>(frame.state))
        .arg(frame.lineWidth)
        .arg(static_cast<uint>(frame.features))
        .arg(frame.palette.cacheKey())
        .arg(background.rgba());
}

} // namespace

CachedFrameStyle::CachedFrameStyle(QStyle* base) : QProxyStyle(base) {}

CachedFrameStyle& CachedFrameStyle::instance() {
    static QPointer<CachedFrameStyle> style;
    if (!style) {
        style = new CachedFrameStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return *style;
}

// Kept only where the copy is drawn pixel for pixel where the frame would be: unscaled, over a
// plain colour.
void CachedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const std::optional<QColor> background =
        widget && frame ? plainBackground(*widget) : std::nullopt;
    const bool copied = element == PE_PanelLineEdit && background &&
                        painter->deviceTransform().type() <= QTransform::TxTranslate &&
                        painter->device()->devicePixelRatioF() == 1;
    if (element == PE_PanelLineEdit && widget && painter->device() == widget) {
        // The copy covers the box's whole rectangle. Only the program's own boxes have this
        // style, none of them const.
        setPaintsWholeRectangle(const_cast<QWidget&>(*widget), copied);
    }
    if (!copied) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QString key = cacheKey(*frame, *background);
    QPixmap copy;
    if (!QPixmapCache::find(key, &copy)) {
        copy = QPixmap(frame->rect.size());
        copy.fill(*background);
        QPainter onCopy(&copy);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft({0, 0});
        QProxyStyle::drawPrimitive(element, &atOrigin, &onCopy, widget);
        onCopy.end();
        QPixmapCache::insert(key, copy);
    }
    painter->drawPixmap(frame->rect.topLeft(), copy);
}

void cacheFrame(QWidget& box) {
    box.setStyle(&CachedFrameStyle::instance());
}

} // namespace window

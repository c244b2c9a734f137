// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/cached_frame_style.h"

#include "window/controls/plain_background.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <optional>

namespace window {

namespace {

// What a frame's look depends on.
struct FrameLook {
    QSize size;
    uint state;
    int lineWidth;
    uint features;
    qint64 palette;
    QRgb background;

    bool operator==(const FrameLook&) const = default;
};

size_t qHash(const FrameLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.size.width(), look.size.height(), look.state, look.lineWidth,
                      look.features, look.palette, look.background);
}

FrameLook lookOf(const QStyleOptionFrame& frame, QColor background) {
    return {frame.rect.size(),        static_cast<uint>(frame.state),
            frame.lineWidth,          static_cast<uint>(frame.features),
            frame.palette.cacheKey(), background.rgba()};
}

// The frames drawn, by look, held by the pixmap cache (which may drop them); a key of numbers is
// found without formatting text for each paint.
QHash<FrameLook, QPixmapCache::Key>& drawnFrames() {
    static QHash<FrameLook, QPixmapCache::Key> frames;
    return frames;
}

} // namespace

CachedFrameStyle::CachedFrameStyle(QStyle* base) : QProxyStyle(base) {}

CachedFrameStyle& CachedFrameStyle::instance() {
    // Becomes null when the application deletes the style, so no dangling pointer is returned.
    static QPointer<CachedFrameStyle> style;
    if (!style) {
        // The proxy takes ownership of its base, so it gets a new style of the same name rather
        // than the application's own object.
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
    const FrameLook look = lookOf(*frame, *background);
    QPixmapCache::Key& key = drawnFrames()[look];
    QPixmap copy;
    if (!QPixmapCache::find(key, &copy)) {
        copy = QPixmap(frame->rect.size());
        copy.fill(*background);
        QPainter onCopy(&copy);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft({0, 0});
        QProxyStyle::drawPrimitive(element, &atOrigin, &onCopy, widget);
        onCopy.end();
        key = QPixmapCache::insert(copy);
    }
    painter->drawPixmap(frame->rect.topLeft(), copy);
}

void cacheFrame(QWidget& box) {
    box.setStyle(&CachedFrameStyle::instance());
}

} // namespace window

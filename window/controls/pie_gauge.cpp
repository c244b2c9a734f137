// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/pie_gauge.h"

#include "window/controls/pie_geometry.h"
#include "window/controls/plain_background.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {

namespace {

void drawFilledDisc(QPainter& painter, const QRectF& disc, const QColor& fill) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
}

// The green disc, and over it, with every answer right, the red one.
void drawDisc(QPainter& painter, const QRectF& disc, bool full) {
    drawFilledDisc(painter, disc, PieGauge::moneyGreen);
    if (full) {
        drawFilledDisc(painter, disc, Qt::red);
    }
}

struct Strokes {
    bool fill;
    bool outline;
};

void drawSector(QPainter& painter, const PieGeometry& geometry, Strokes strokes) {
    QPainterPath sector(geometry.disc.center());
    sector.arcTo(geometry.disc, geometry.startDegrees, geometry.spanDegrees);
    sector.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(strokes.outline ? QPen(Qt::red, 1) : QPen(Qt::NoPen));
    painter.setBrush(strokes.fill ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
    painter.drawPath(sector);
}

// Copies the rectangle of one image to the place in another.
void copyPart(const QImage& from, const QRect& part, QImage& to, QPoint place) {
    if (part.isEmpty()) {
        return;
    }
    const int pixel = from.depth() / 8;
    const auto bytes = static_cast<std::size_t>(part.width() * pixel);
    const uchar* source = from.constScanLine(part.y()) + part.x() * pixel;
    uchar* target = to.scanLine(place.y()) + place.x() * pixel;
    for (int row = 0; row < part.height(); ++row) {
        std::memcpy(target + row * to.bytesPerLine(), source + row * from.bytesPerLine(), bytes);
    }
}

bool hasSector(int percent) {
    return percent > 0 && percent < 100;
}

// The rectangle of the image as an image of its own that shares its pixels: a fill drawn on it
// sets them exactly as over the whole image, and costs only the rows it covers.
QImage partOf(QImage& image, const QRect& part) {
    return QImage(image.bits() + part.y() * image.bytesPerLine() + part.x() * image.depth() / 8,
                  part.width(), part.height(), image.bytesPerLine(), image.format());
}

} // namespace

PieGauge::PieGauge(QWidget* parent) : QWidget(parent) {
    // The percentage starts at 0 and setPercent(0) then returns early, so the first description
    // has to be set here.
    setAccessibleDescription("0%");
}

void PieGauge::setPercent(int percent) {
    if (percent == percent_) {
        return;
    }
    percent_ = percent;
    setAccessibleDescription(QString::number(percent) + '%');
    if (!pie_.isNull() && hasSector(piePercent_) && hasSector(percent)) {
        update(sectorChange(piePercent_, percent) | textRows());
    } else {
        update();
    }
}

// The arc is drawn in quarters of the disc, and the last, partial one differs as a whole: from
// the start of the lower percentage's quarter on to the higher one, and the centre, with the
// pixels of the outline and its antialiasing around them.
QRect PieGauge::sectorChange(int from, int to) const {
    const QRectF disc = pieGeometry(size(), 0).disc;
    const QPointF centre = disc.center();
    const qreal radius = disc.width() / 2;
    const int first = (std::min(from, to) - 1) / 25 * 25;
    const int last = std::max(from, to);
    QPointF topLeft = centre;
    QPointF bottomRight = centre;
    const auto include = [&](int percent) {
        const qreal turn = percent * 2 * M_PI / 100;
        const QPointF point = centre + radius * QPointF(std::sin(turn), -std::cos(turn));
        topLeft = {std::min(topLeft.x(), point.x()), std::min(topLeft.y(), point.y())};
        bottomRight = {std::max(bottomRight.x(), point.x()), std::max(bottomRight.y(), point.y())};
    };
    include(first);
    for (int quarter = first + 25; quarter < last; quarter += 25) {
        include(quarter);
    }
    include(last);
    return QRectF(topLeft, bottomRight).adjusted(-3, -3, 3, 3).toAlignedRect() & rect();
}

// Whatever the percentage, its glyphs lie within these rows, centred as the text is.
QRect PieGauge::textRows() {
    if (textFont_ != font() || textInk_.isNull()) {
        const QFontMetrics metrics(font());
        // From the top of the line: its height, and the ink of every character the text can hold.
        const QRect ink = metrics.boundingRect("0123456789%").translated(0, metrics.ascent());
        const int margin = 4 + std::abs(metrics.leading());
        textInk_ = QRect(QPoint(0, std::min(ink.top(), 0) - margin),
                         QPoint(0, std::max(ink.bottom(), metrics.height()) + margin));
        textLineHeight_ = metrics.height();
        textFont_ = font();
    }
    const int lineTop = (height() - textLineHeight_) / 2;
    return QRect(0, lineTop + textInk_.top(), width(), textInk_.height());
}

// Over a plain colour the disc, and the full disc of all answers right, are drawn once with that
// colour around them and copied: the gauge then paints its whole rectangle, so its parent need
// not paint beneath it, and a judgement draws at most the sector anew.
const QPixmap& PieGauge::discOver(const QColor& background, const QRectF& disc, bool full) {
    QPixmap& copy = discs_[full];
    const qreal ratio = devicePixelRatioF();
    if (discBackground_ != background) {
        discs_[0] = discs_[1] = QPixmap();
        discBackground_ = background;
    }
    if (copy.size() != size() * ratio || copy.devicePixelRatio() != ratio) {
        if (full) {
            // The red disc is drawn over a copy of the green one, as over the green one drawn.
            copy = discOver(background, disc, false);
            QPainter painter(&copy);
            drawFilledDisc(painter, disc, Qt::red);
        } else {
            copy = QPixmap(size() * ratio);
            copy.setDevicePixelRatio(ratio);
            copy.fill(background);
            QPainter painter(&copy);
            drawDisc(painter, disc, false);
        }
    }
    return copy;
}

const QImage& PieGauge::pieOver(const QColor& background, const PieGeometry& geometry) {
    const qreal ratio = devicePixelRatioF();
    const bool alike = background == discBackground_ && pie_.size() == size() * ratio &&
                       pie_.devicePixelRatio() == ratio;
    const QImage disc = discOver(background, geometry.disc, percent_ >= 100).toImage();
    if (alike && piePercent_ == percent_) {
        return pie_;
    }
    // Drawing a part is checked to set every pixel as drawing the whole at a ratio of 1; at
    // another, the whole sector is drawn.
    if (alike && ratio == 1 && hasSector(piePercent_) && hasSector(percent_)) {
        // Both are drawn on the changed part alone: the fill exactly as over the whole image;
        // the outline on a part wider by more than its lines are long, as cutting a line at the
        // edge of what is drawn moves its pixels.
        const QRect part = sectorChange(piePercent_, percent_) & pie_.rect();
        copyPart(disc, part, pie_, part.topLeft());
        {
            QImage changed = partOf(pie_, part);
            QPainter painter(&changed);
            painter.translate(-part.topLeft());
            drawSector(painter, geometry, {.fill = true, .outline = false});
        }
        const QRect wider = part.adjusted(-8, -8, 8, 8) & pie_.rect();
        QImage outlined(wider.size(), pie_.format());
        copyPart(pie_, wider, outlined, {});
        {
            QPainter painter(&outlined);
            painter.translate(-wider.topLeft());
            drawSector(painter, geometry, {.fill = false, .outline = true});
        }
        copyPart(outlined, part.translated(-wider.topLeft()), pie_, part.topLeft());
    } else {
        pie_ = disc;
        if (hasSector(percent_)) {
            QPainter painter(&pie_);
            drawSector(painter, geometry, {.fill = true, .outline = true});
        }
    }
    piePercent_ = percent_;
    return pie_;
}

void PieGauge::paintEvent(QPaintEvent*) {
    const PieGeometry geometry = pieGeometry(size(), percent_);
    QPainter painter(this);
    const std::optional<QColor> background = plainBackground(*this);
    setPaintsWholeRectangle(*this, background.has_value());
    if (background) {
        painter.drawImage(0, 0, pieOver(*background, geometry));
    } else {
        drawDisc(painter, geometry.disc, percent_ >= 100);
        if (hasSector(percent_)) {
            drawSector(painter, geometry, {.fill = true, .outline = true});
        }
        piePercent_ = -1;
    }

    // White drawn in difference mode turns each colour beneath the glyphs into its inverse.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent_) + '%');
}

} // namespace window

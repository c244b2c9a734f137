// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/pie_gauge.h"

#include "window/controls/pie_geometry.h"
#include "window/controls/plain_background.h"

#include <QPainter>
#include <QPainterPath>

namespace window {

namespace {

// The green disc, and over it, with every answer right, the red one.
void drawDisc(QPainter& painter, const QRectF& disc, bool full) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(PieGauge::moneyGreen);
    painter.drawEllipse(disc);
    if (full) {
        painter.setBrush(Qt::red);
        painter.drawEllipse(disc);
    }
}

} // namespace

PieGauge::PieGauge(QWidget* parent) : QWidget(parent) {
    setAccessibleDescription("0%");
}

void PieGauge::setPercent(int percent) {
    if (percent == percent_) {
        return;
    }
    percent_ = percent;
    setAccessibleDescription(QString::number(percent) + '%');
    update();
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
        copy = QPixmap(size() * ratio);
        copy.setDevicePixelRatio(ratio);
        copy.fill(background);
        QPainter painter(&copy);
        drawDisc(painter, disc, full);
    }
    return copy;
}

void PieGauge::paintEvent(QPaintEvent*) {
    const PieGeometry geometry = pieGeometry(size(), percent_);
    const bool full = percent_ >= 100;
    QPainter painter(this);
    const std::optional<QColor> background = plainBackground(*this);
    setPaintsWholeRectangle(*this, background.has_value());
    if (background) {
        painter.drawPixmap(0, 0, discOver(*background, geometry.disc, full));
    } else {
        drawDisc(painter, geometry.disc, full);
    }
    if (!full && percent_ > 0) {
        QPainterPath sector(geometry.disc.center());
        sector.arcTo(geometry.disc, geometry.startDegrees, geometry.spanDegrees);
        sector.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        painter.drawPath(sector);
    }

    // White drawn in difference mode turns each colour beneath the glyphs into its inverse.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent_) + '%');
}

} // namespace window

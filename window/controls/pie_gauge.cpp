// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/pie_gauge.h"

#include "window/controls/pie_geometry.h"

#include <QPainter>
#include <QPainterPath>

namespace window {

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
    update();
}

void PieGauge::paintEvent(QPaintEvent*) {
    const PieGeometry geometry = pieGeometry(size(), percent_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));

    painter.setBrush(moneyGreen);
    painter.drawEllipse(geometry.disc);
    painter.setBrush(Qt::red);
    // A sector of the full turn would show its radius as a line at twelve o'clock, so 100 and
    // above fill the whole disc; 0 and below leave it green.
    if (percent_ >= 100) {
        painter.drawEllipse(geometry.disc);
    } else if (percent_ > 0) {
        // The path starts at the centre, so arcTo first adds the radius to the arc's start. At 25
        // the arc runs from 90 degrees by -90, to three o'clock.
        QPainterPath sector(geometry.disc.center());
        sector.arcTo(geometry.disc, geometry.startDegrees, geometry.spanDegrees);
        sector.closeSubpath();
        painter.drawPath(sector);
    }

    // White drawn in difference mode turns each colour beneath the glyphs into its inverse.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // Each channel becomes 255 minus what is there: the green 192, 220, 192 gives 63, 35, 63, and
    // red gives cyan.
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent_) + '%');
}

} // namespace window

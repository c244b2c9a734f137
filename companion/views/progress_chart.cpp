// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/views/progress_chart.h"

#include "companion/views/chart_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <array>

namespace companion {

namespace {

// Okabe and Ito's colours, told apart with every kind of colour blindness.
constexpr std::array<QRgb, 5> seriesColours = {0x000000, 0xd55e00, 0x0072b2, 0x009e73, 0xcc79a7};
constexpr std::array<Qt::PenStyle, 5> seriesDashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                      Qt::DashDotLine, Qt::DashDotDotLine};

void drawMarker(QPainter& painter, QPointF at, std::size_t series, qreal size) {
    const qreal r = size / 2;
    switch (series % 5) {
    case 0:
        painter.drawEllipse(at, r, r);
        break;
    case 1:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size));
        break;
    case 2:
        painter.drawPolygon(
            QPolygonF{{at.x(), at.y() - r}, {at.x() + r, at.y() + r}, {at.x() - r, at.y() + r}});
        break;
    case 3:
        painter.drawPolygon(QPolygonF{{at.x(), at.y() - r},
                                      {at.x() + r, at.y()},
                                      {at.x(), at.y() + r},
                                      {at.x() - r, at.y()}});
        break;
    default:
        painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
        painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
        break;
    }
}

QPen seriesPen(std::size_t series, qreal width) {
    QPen pen(QColor(seriesColours[series % seriesColours.size()]), width);
    pen.setStyle(seriesDashes[series % seriesDashes.size()]);
    return pen;
}

// The legend above the plot, in as many rows as the area's width needs; returns its height.
qreal drawLegend(QPainter& painter, const QRectF& area, const ChartData& data, qreal unit) {
    const QFontMetricsF metrics(painter.font());
    qreal x = area.left();
    qreal y = area.top() + metrics.height() / 2;
    for (std::size_t i = 0; i < data.series.size(); ++i) {
        const qreal width = 3.5 * unit + metrics.horizontalAdvance(data.series[i].name);
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += metrics.height() * 1.25;
        }
        const QPen pen = seriesPen(i, unit / 4);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + 3 * unit, y));
        QPen solid = pen;
        solid.setStyle(Qt::SolidLine);
        painter.setPen(solid);
        painter.setBrush(Qt::white);
        drawMarker(painter, QPointF(x + 1.5 * unit, y), i, unit);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 3.5 * unit, y + metrics.ascent() / 2 - metrics.descent() / 2),
                         data.series[i].name);
        x += width + unit;
    }
    return y - area.top() + metrics.height();
}

} // namespace

void drawProgressChart(QPainter& painter, const QRectF& area, const ChartData& data) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const qreal unit = metrics.height() * 0.6;
    const qreal legend = drawLegend(painter, area, data, unit);

    const QMarginsF labels(
        metrics.horizontalAdvance(QStringLiteral("100 %")) + unit, legend + metrics.height() / 2,
        metrics.horizontalAdvance(QStringLiteral("00.00")) / 2, metrics.height() * 1.5);
    const int sessions = static_cast<int>(data.sessionLabels.size());
    const ChartLayout layout = chartLayout(area, labels, sessions);

    // The scale: a line every quarter, labelled.
    for (int percent = 0; percent <= 100; percent += 25) {
        const qreal y = layout.y(percent);
        painter.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 0));
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        painter.setPen(Qt::black);
        const QString text = QString::number(percent) + QStringLiteral(" %");
        painter.drawText(QPointF(layout.plot.left() - unit / 2 - metrics.horizontalAdvance(text),
                                 y + metrics.ascent() / 2 - metrics.descent() / 2),
                         text);
    }
    // The sessions' labels, as many as fit without touching.
    qreal lastRight = -1e9;
    for (int i = 0; i < sessions; ++i) {
        const QString& text = data.sessionLabels[i];
        const qreal width = metrics.horizontalAdvance(text);
        const qreal left = layout.x(i) - width / 2;
        if (left < lastRight + unit) {
            continue;
        }
        painter.drawText(QPointF(left, layout.plot.bottom() + metrics.height()), text);
        lastRight = left + width;
    }
    // The lines, broken where a session did not ask the operation, and their markers.
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        // Each session's point, none where the session did not ask the operation.
        std::vector<std::optional<QPointF>> points;
        for (std::size_t i = 0;
             i < data.series[s].percents.size() && i < static_cast<std::size_t>(sessions); ++i) {
            const auto& percent = data.series[s].percents[i];
            points.push_back(
                percent ? std::optional(QPointF(layout.x(static_cast<int>(i)), layout.y(*percent)))
                        : std::nullopt);
        }
        QPainterPath path;
        bool drawing = false;
        for (const auto& point : points) {
            if (point) {
                drawing ? path.lineTo(*point) : path.moveTo(*point);
            }
            drawing = point.has_value();
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(seriesPen(s, unit / 4));
        painter.drawPath(path);
        QPen solid = seriesPen(s, unit / 6);
        solid.setStyle(Qt::SolidLine);
        painter.setPen(solid);
        painter.setBrush(Qt::white);
        for (const auto& point : points) {
            if (point) {
                drawMarker(painter, *point, s, unit);
            }
        }
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());
    painter.restore();
}

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("wykres postępów"));
    setAccessibleDescription(QStringLiteral("te same wyniki są w tabeli postępów obok"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ProgressChart::setData(ChartData chart) {
    data_ = std::move(chart);
    update();
}

QSize ProgressChart::sizeHint() const {
    return {480, 320};
}

QSize ProgressChart::minimumSizeHint() const {
    return {240, 160};
}

void ProgressChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal margin = fontMetrics().height() / 2.0;
    drawProgressChart(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin), data_);
}

} // namespace companion

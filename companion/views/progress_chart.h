// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace companion {

// One line of the chart: a share right per session, none where the session asked nothing of it.
struct ChartSeries {
    QString name;
    std::vector<std::optional<double>> percents;
};

struct ChartData {
    QStringList sessionLabels; // one per session, in order
    std::vector<ChartSeries> series;
};

// Draws the chart into the area: the share right from 0 to 100 % over the sessions, each line
// with its own colour, dash and marker (so it reads in black and white), and a legend above.
// One routine for the window and the printed sheet.
void drawProgressChart(QPainter& painter, const QRectF& area, const ChartData& data);

// The chart in the window. A screen reader finds the same figures in the table beside it, which
// the chart's description names.
class ProgressChart : public QWidget {
  public:
    explicit ProgressChart(QWidget* parent = nullptr);
    void setData(ChartData chart);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ChartData data_;
};

} // namespace companion

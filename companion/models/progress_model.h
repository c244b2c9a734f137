// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companion/views/progress_chart.h"
#include "reading/progress.h"

#include <QAbstractTableModel>
#include <vector>

namespace companion {

// A child's sessions, oldest first: the chart's figures as a table, each cell said with what it
// is, and the same figures as the chart's lines.
class ProgressModel : public QAbstractTableModel {
  public:
    enum Column { Date, Questions, Right, Score, FirstOperation, ColumnCount = FirstOperation + 4 };

    using QAbstractTableModel::QAbstractTableModel;
    void setProgress(std::vector<reading::ProgressPoint> points);
    const std::vector<reading::ProgressPoint>& points() const { return points_; }
    ChartData chartData() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<reading::ProgressPoint> points_;
};

} // namespace companion

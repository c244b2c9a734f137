// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/progress_model.h"

#include "companion/models/words.h"

namespace companion {

namespace {

const char* const headers[] = {"Data", "Pytania", "Dobrze", "Wynik", "+", "−", "×", ":"};
static_assert(std::size(headers) == ProgressModel::ColumnCount);

reading::Operation operationOf(int column) {
    return static_cast<reading::Operation>(column - ProgressModel::FirstOperation);
}

} // namespace

void ProgressModel::setProgress(std::vector<reading::ProgressPoint> points) {
    beginResetModel();
    points_ = std::move(points);
    endResetModel();
}

ChartData ProgressModel::chartData() const {
    ChartData data;
    data.series.push_back({QStringLiteral("wszystkie"), {}});
    for (std::size_t op = 0; op < reading::operationCount; ++op) {
        data.series.push_back({operationName(static_cast<reading::Operation>(op)), {}});
    }
    for (const reading::ProgressPoint& point : points_) {
        data.sessionLabels.append(QString::fromStdString(reading::isoDate(point.date)).mid(5));
        data.series[0].percents.push_back(point.all.percent());
        for (std::size_t op = 0; op < reading::operationCount; ++op) {
            data.series[op + 1].percents.push_back(point.perOperation[op].percent());
        }
    }
    // An operation never asked would only crowd the legend.
    std::erase_if(data.series, [](const ChartSeries& series) {
        return std::none_of(series.percents.begin(), series.percents.end(),
                            [](const auto& percent) { return percent.has_value(); });
    });
    return data;
}

int ProgressModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(points_.size());
}

int ProgressModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProgressModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const reading::ProgressPoint& point = points_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Date:
            return dateText(point.date, point.dateFrom);
        case Questions:
            return QString::number(point.all.asked);
        case Right:
            return QString::number(point.all.right);
        case Score:
            return percentText(point.all.percent());
        default:
            return percentText(
                point.perOperation[static_cast<std::size_t>(operationOf(column))].percent());
        }
    }
    if (role == Qt::ToolTipRole && column == Date && point.dateFrom == reading::Source::FileTime) {
        return fileTimeNote;
    }
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        switch (column) {
        case Date:
            return spokenDate(point.date, point.dateFrom);
        case Questions:
            return plural(point.all.asked, "pytanie", "pytania", "pytań");
        case Right:
            return QString::number(point.all.right) + QStringLiteral(" dobrze");
        case Score:
            return QStringLiteral("wynik ") + spokenPercent(point.all.percent());
        default: {
            const reading::Operation operation = operationOf(column);
            const auto percent = point.perOperation[static_cast<std::size_t>(operation)].percent();
            return operationName(operation) + ' ' +
                   (percent ? spokenPercent(percent) + QStringLiteral(" dobrze")
                            : QStringLiteral("nie było pytań"));
        }
        }
    }
    if (role == Qt::TextAlignmentRole) {
        return column == Date ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant ProgressModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(headers[section]);
    }
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && section >= FirstOperation) {
        return operationName(operationOf(section)) + QStringLiteral(": odsetek dobrych odpowiedzi");
    }
    return role == Qt::ToolTipRole ? QVariant(QString::fromUtf8(headers[section])) : QVariant();
}

} // namespace companion

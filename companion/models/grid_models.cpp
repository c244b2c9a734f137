// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/grid_models.h"

#include "companion/models/cell_look.h"
#include "companion/models/words.h"

#include <QBrush>
#include <QFont>
#include <QStringList>

namespace companion {

namespace {

int narrow(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

QString tallyWords(const reading::Tally& tally) {
    return QString::number(tally.right) + QStringLiteral(" dobrze z ") +
           QString::number(tally.asked);
}

QString figures(std::int64_t right, std::int64_t asked) {
    return QString::number(right) + '/' + QString::number(asked);
}

} // namespace

void GridModel::setForClass(bool forClass) {
    beginResetModel();
    forClass_ = forClass;
    endResetModel();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Cell shown = cell(index.row(), index.column());
    const Mastery verdict = mastery(shown.right, shown.asked);
    switch (role) {
    case Qt::DisplayRole:
        return verdict == Mastery::NotAsked ? masterySymbol(verdict)
                                            : masterySymbol(verdict) + ' ' + shown.figures;
    case Qt::AccessibleTextRole:
        return shown.words;
    case Qt::AccessibleDescriptionRole:
        return shown.description;
    case Qt::ToolTipRole:
    case DetailsRole:
        return shown.description.isEmpty() ? shown.words : shown.words + ". " + shown.description;
    case Qt::BackgroundRole:
        return QBrush(masteryColour(verdict));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    case Qt::FontRole:
        if (shown.total) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

template <>
QVariant TimesGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) {
        return {};
    }
    if (section == 9) {
        return QStringLiteral("razem");
    }
    if (role == Qt::DisplayRole) {
        return QString::number(section + 1);
    }
    const bool division = grid_ && grid_->operation == reading::Operation::Division;
    const QString what = orientation == Qt::Vertical ? (division ? "dzielnik" : "pierwszy czynnik")
                                                     : (division ? "iloraz" : "drugi czynnik");
    return what + ' ' + QString::number(section + 1);
}

template <> auto TimesGridModel::cell(int row, int column) const -> Cell {
    const bool division = grid_->operation == reading::Operation::Division;
    const auto totalCell = [&](const reading::Tally& tally, const QString& what) {
        return Cell{what + QStringLiteral(": ") + tallyWords(tally),
                    {},
                    narrow(tally.right),
                    narrow(tally.asked),
                    figures(tally.right, tally.asked),
                    true};
    };
    if (row == 9 && column == 9) {
        return totalCell(grid_->total, division ? QStringLiteral("dzielenie razem")
                                                : QStringLiteral("mnożenie razem"));
    }
    if (column == 9) {
        return totalCell(grid_->rowTotals[static_cast<std::size_t>(row)],
                         QStringLiteral("razem ") + (division ? "dzielenie przez " : "") +
                             QString::number(row + 1) + (division ? "" : " razy"));
    }
    if (row == 9) {
        return totalCell(grid_->columnTotals[static_cast<std::size_t>(column)],
                         QStringLiteral("razem ") + (division ? "z ilorazem " : "razy ") +
                             QString::number(column + 1));
    }
    const reading::FactCell& fact =
        grid_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // The words carry the wrong answers given.
    QString words = QString::fromStdString(reading::cellWords(fact));
    if (forClass_) {
        words += QStringLiteral(", pomyliło się dzieci: %1 z %2")
                     .arg(fact.childrenMissed)
                     .arg(fact.childrenAsked);
        return {words,
                {},
                fact.childrenAsked - fact.childrenMissed,
                fact.childrenAsked,
                figures(fact.childrenMissed, fact.childrenAsked),
                false};
    }
    return {words,
            {},
            narrow(fact.tally.right),
            narrow(fact.tally.asked),
            figures(fact.tally.right, fact.tally.asked),
            false};
}

template <>
QVariant TensGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const auto index = static_cast<std::size_t>(section);
    if (orientation == Qt::Vertical) {
        return index < reading::TensGrid::rowCount ? QString::fromStdString(grid_->rowNames[index])
                                                   : QStringLiteral("razem");
    }
    return index < reading::TensGrid::columnCount
               ? QString::fromStdString(grid_->columnNames[index])
               : QStringLiteral("razem");
}

template <> auto TensGridModel::cell(int row, int column) const -> Cell {
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    const bool lastRow = r == reading::TensGrid::rowCount;
    const bool lastColumn = c == reading::TensGrid::columnCount;
    const QString what = operationName(grid_->operation);
    const QString rowName = lastRow ? QString() : QString::fromStdString(grid_->rowNames[r]);
    const QString columnName =
        lastColumn ? QString() : QString::fromStdString(grid_->columnNames[c]);
    const auto totalCell = [&](const reading::Tally& tally, const QString& name) {
        return Cell{name + QStringLiteral(": ") + tallyWords(tally),
                    {},
                    narrow(tally.right),
                    narrow(tally.asked),
                    figures(tally.right, tally.asked),
                    true};
    };
    if (lastRow && lastColumn) {
        return totalCell(grid_->total, what + QStringLiteral(" razem"));
    }
    if (lastColumn) {
        return totalCell(grid_->rowTotals[r], what + ' ' + rowName + QStringLiteral(" razem"));
    }
    if (lastRow) {
        return totalCell(grid_->columnTotals[c],
                         what + ' ' + columnName + QStringLiteral(" razem"));
    }
    const reading::FactGroup& group = grid_->groups[r][c];
    QStringList missed;
    for (const reading::FactCell& fact : group.facts) {
        if (fact.tally.right < fact.tally.asked) {
            missed.append(QString::fromStdString(reading::cellWords(fact)));
        }
    }
    QString words =
        what + ' ' + rowName + ", " + columnName + QStringLiteral(": ") + tallyWords(group.tally);
    if (forClass_ && group.childrenMissed > 0) {
        words += QStringLiteral(", pomyliło się dzieci: ") + QString::number(group.childrenMissed);
    }
    return {words,
            missed.isEmpty() ? QString()
                             : QStringLiteral("błędy: ") + missed.join(QStringLiteral("; ")),
            narrow(group.tally.right),
            narrow(group.tally.asked),
            figures(group.tally.right, group.tally.asked),
            false};
}

template <class Grid> void FactGridModel<Grid>::setGrid(const Grid* grid) {
    beginResetModel();
    grid_ = grid;
    endResetModel();
}

// The grid's rows and columns, and a row and a column of totals.
template <class Grid> int FactGridModel<Grid>::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(Grid::rowCount) + 1;
}

template <class Grid> int FactGridModel<Grid>::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(Grid::columnCount) + 1;
}

template class FactGridModel<reading::TimesGrid>;
template class FactGridModel<reading::TensGrid>;

} // namespace companion

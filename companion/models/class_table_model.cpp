// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/class_table_model.h"

#include "companion/models/words.h"

#include <QStringList>
#include <limits>

namespace companion {

namespace {

const char* const headers[] = {"Uczeń",
                               "Sesje",
                               "Ostatnia sesja",
                               "Pytania",
                               "Dobrze",
                               "Ostatni wynik",
                               "Średni wynik",
                               "Zmiana",
                               "+",
                               "−",
                               "×",
                               ":",
                               "Najczęstsze błędy"};
static_assert(std::size(headers) == ClassTableModel::ColumnCount);

reading::Operation operationOf(int column) {
    return static_cast<reading::Operation>(column - ClassTableModel::FirstOperation);
}

QString missedText(const reading::ChildRow& row, bool spoken) {
    QStringList facts;
    for (const reading::MissedFact& missed : row.mostMissed) {
        facts.append(spoken ? spokenFact(missed.fact)
                            : QString::fromStdString(reading::factText(missed.fact)));
    }
    return facts.join(QStringLiteral(", "));
}

// None sorts below every figure.
QVariant sortable(std::optional<double> value) {
    return value ? *value : -std::numeric_limits<double>::infinity();
}

QVariant shown(const reading::ChildRow& row, int column) {
    switch (column) {
    case ClassTableModel::Child:
        return QString::fromStdString(row.child);
    case ClassTableModel::Sessions:
        return QString::number(row.sessions);
    case ClassTableModel::LastDate:
        return dateText(row.lastDate, row.lastDateFrom);
    case ClassTableModel::Questions:
        return QString::number(row.questions.asked);
    case ClassTableModel::Right:
        return QString::number(row.questions.right);
    case ClassTableModel::LastScore:
        return percentText(row.lastScore);
    case ClassTableModel::AverageScore:
        return percentText(row.averageScore);
    case ClassTableModel::Change:
        return changeText(row.change);
    case ClassTableModel::MostMissed:
        return row.mostMissed.empty() ? QStringLiteral("–") : missedText(row, false);
    default:
        return percentText(
            row.perOperation[static_cast<std::size_t>(operationOf(column))].percent());
    }
}

QVariant spoken(const reading::ChildRow& row, int column) {
    switch (column) {
    case ClassTableModel::Child:
        return QString::fromStdString(row.child);
    case ClassTableModel::Sessions:
        return plural(row.sessions, "sesja", "sesje", "sesji");
    case ClassTableModel::LastDate:
        return QStringLiteral("ostatnia sesja ") + spokenDate(row.lastDate, row.lastDateFrom);
    case ClassTableModel::Questions:
        return plural(row.questions.asked, "pytanie", "pytania", "pytań");
    case ClassTableModel::Right:
        return QString::number(row.questions.right) + QStringLiteral(" dobrze");
    case ClassTableModel::LastScore:
        return QStringLiteral("ostatni wynik ") + spokenPercent(row.lastScore);
    case ClassTableModel::AverageScore:
        return QStringLiteral("średni wynik ") + spokenPercent(row.averageScore);
    case ClassTableModel::Change:
        return spokenChange(row.change);
    case ClassTableModel::MostMissed:
        return row.mostMissed.empty()
                   ? QStringLiteral("bez błędów")
                   : QStringLiteral("najczęstsze błędy: ") + missedText(row, true);
    default: {
        const reading::Operation operation = operationOf(column);
        const auto percent = row.perOperation[static_cast<std::size_t>(operation)].percent();
        return operationName(operation) + ' ' +
               (percent ? spokenPercent(percent) + QStringLiteral(" dobrze")
                        : QStringLiteral("nie było pytań"));
    }
    }
}

QVariant sortKey(const reading::ChildRow& row, int column) {
    switch (column) {
    case ClassTableModel::Child:
        return QString::fromStdString(row.child);
    case ClassTableModel::Sessions:
        return row.sessions;
    case ClassTableModel::LastDate:
        return QString::fromStdString(reading::isoDate(row.lastDate));
    case ClassTableModel::Questions:
        return static_cast<qlonglong>(row.questions.asked);
    case ClassTableModel::Right:
        return static_cast<qlonglong>(row.questions.right);
    case ClassTableModel::LastScore:
        return sortable(row.lastScore);
    case ClassTableModel::AverageScore:
        return sortable(row.averageScore);
    case ClassTableModel::Change:
        return sortable(row.change);
    case ClassTableModel::MostMissed:
        return row.mostMissed.empty() ? qlonglong{0}
                                      : static_cast<qlonglong>(row.mostMissed.front().tally.asked -
                                                               row.mostMissed.front().tally.right);
    default:
        return sortable(row.perOperation[static_cast<std::size_t>(operationOf(column))].percent());
    }
}

} // namespace

void ClassTableModel::setTable(const reading::ClassTable* table) {
    beginResetModel();
    table_ = table;
    endResetModel();
}

const reading::ChildRow* ClassTableModel::child(int row) const {
    if (!table_ || row < 0 || row >= static_cast<int>(table_->rows.size())) {
        return nullptr;
    }
    return &table_->rows[static_cast<std::size_t>(row)];
}

int ClassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    const reading::ChildRow* row = child(index.row());
    if (!row) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return shown(*row, index.column());
    case Qt::AccessibleTextRole:
        return spoken(*row, index.column());
    case Qt::ToolTipRole:
        return index.column() == LastDate && row->lastDateFrom == reading::Source::FileTime
                   ? fileTimeNote
                   : spoken(*row, index.column());
    case SortRole:
        return sortKey(*row, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Child || index.column() == MostMissed || index.column() == LastDate
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(headers[section]);
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (section >= FirstOperation && section < MostMissed) {
            return operationName(operationOf(section)) +
                   QStringLiteral(": odsetek dobrych odpowiedzi");
        }
        return QString::fromUtf8(headers[section]);
    }
    return {};
}

} // namespace companion

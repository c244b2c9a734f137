// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/class_table.h"

#include <QAbstractTableModel>

namespace companion {

// The class table, a row per child. Each cell shows its figure and says it in words with what it
// is ("ostatni wynik 66,7 procent"), so that a screen reader reading the row needs no headers;
// SortRole gives the figure itself for sorting.
class ClassTableModel : public QAbstractTableModel {
  public:
    enum Column {
        Child,
        Sessions,
        LastDate,
        Questions,
        Right,
        LastScore,
        AverageScore,
        Change,
        FirstOperation, // one column per operation, in the drill's order
        MostMissed = FirstOperation + static_cast<int>(reading::operationCount),
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;
    void setTable(const reading::ClassTable* table);
    const reading::ChildRow* child(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const reading::ClassTable* table_ = nullptr;
};

} // namespace companion

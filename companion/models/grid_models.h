// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/fact_grids.h"

#include <QAbstractTableModel>

namespace companion {

// A fact grid with a row and a column of totals. Every cell shows a symbol and right/asked (for
// the class: the children who missed it of those asked) on the colour of the same verdict
// (cell_look.h), and says itself in words, the wrong answers given with them, as its name; a
// group of sums or differences tells its missed facts in its description. DetailsRole gives both
// for the panel under the grid.
class GridModel : public QAbstractTableModel {
  public:
    static constexpr int DetailsRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;
    // Of the class: each fact counts the children who missed it among those asked it.
    void setForClass(bool forClass);

    QVariant data(const QModelIndex& index, int role) const override;

  protected:
    struct Cell {
        QString words;       // the whole cell said
        QString description; // the wrong answers, or the facts missed
        int right = 0;       // what the symbol and the colour judge
        int asked = 0;
        QString figures; // as shown after the symbol
        bool total = false;
    };
    virtual Cell cell(int row, int column) const = 0;
    bool forClass_ = false;
};

// A grid of the reading library's, reading::TimesGrid or reading::TensGrid, with its totals; each
// kind names its headers and says its cells in its own words.
template <class Grid> class FactGridModel : public GridModel {
  public:
    using GridModel::GridModel;
    void setGrid(const Grid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  protected:
    Cell cell(int row, int column) const override;

  private:
    const Grid* grid_ = nullptr;
};

using TimesGridModel = FactGridModel<reading::TimesGrid>;
using TensGridModel = FactGridModel<reading::TensGrid>;
template <> QVariant TimesGridModel::headerData(int, Qt::Orientation, int) const;
template <> auto TimesGridModel::cell(int, int) const -> Cell;
template <> QVariant TensGridModel::headerData(int, Qt::Orientation, int) const;
template <> auto TensGridModel::cell(int, int) const -> Cell;
extern template class FactGridModel<reading::TimesGrid>;
extern template class FactGridModel<reading::TensGrid>;

} // namespace companion

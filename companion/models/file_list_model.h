// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <QAbstractTableModel>

namespace companion {

// Every file met, by its path below the folder that holds them all, with its status in Polish;
// a file's whole path and its remarks in its tool tip and its description.
class FileListModel : public QAbstractTableModel {
  public:
    enum Column { Name, State, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void setReading(const reading::Reading* reading);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The file's status and every remark, a line each.
    static QString details(const reading::ReportFile& file);

  private:
    const reading::Reading* reading_ = nullptr;
    QString folder_;
};

} // namespace companion

// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/file_list_model.h"

#include <QDir>
#include <QFileInfo>

namespace companion {

namespace {

// The folder matters where there is one per child.
QString shownName(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const QString folder = info.dir().dirName();
    return folder.isEmpty() || folder == QStringLiteral(".") ? info.fileName()
                                                             : folder + '/' + info.fileName();
}

} // namespace

void FileListModel::setReading(const reading::Reading* reading) {
    beginResetModel();
    reading_ = reading;
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !reading_ ? 0 : static_cast<int>(reading_->files.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString FileListModel::details(const reading::ReportFile& file) {
    QString text = QString::fromStdString(file.path) + '\n' +
                   QString::fromStdString(reading::statusText(file));
    for (const reading::Remark& remark : file.remarks) {
        text += '\n' + QString::fromStdString(remark.text);
    }
    return text;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!reading_ || !index.isValid()) {
        return {};
    }
    const reading::ReportFile& file = reading_->files[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() == Name ? shownName(file.path)
                                      : QString::fromStdString(reading::statusText(file));
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return details(file);
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == Name ? QStringLiteral("Plik") : QStringLiteral("Stan");
}

} // namespace companion

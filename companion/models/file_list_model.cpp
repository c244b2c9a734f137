// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/file_list_model.h"

#include <QDir>
#include <QFileInfo>

namespace companion {

namespace {

// The folder that holds every file, so that each is shown by what tells it apart: its name, and
// its child's subfolder where there is one.
QString commonFolder(const reading::Reading& reading) {
    QString common;
    bool first = true;
    for (const reading::ReportFile& file : reading.files) {
        const QString folder = QFileInfo(QString::fromStdString(file.path)).path() + '/';
        if (first) {
            common = folder;
            first = false;
            continue;
        }
        while (!folder.startsWith(common)) {
            common.chop(1);
            common.truncate(common.lastIndexOf('/') + 1);
        }
    }
    return common;
}

} // namespace

void FileListModel::setReading(const reading::Reading* reading) {
    beginResetModel();
    reading_ = reading;
    folder_ = reading ? commonFolder(*reading) : QString();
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
        return index.column() == Name ? QString::fromStdString(file.path).mid(folder_.size())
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

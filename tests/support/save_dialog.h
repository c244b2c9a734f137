// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace support {

// Types the name into the save dialog's name box as the user would: selectFile leaves alone a
// name box that has the focus, and the dialog's own state carries over from dialog to dialog.
inline void typeFileName(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
}

} // namespace support

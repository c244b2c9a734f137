// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace window {

// The application's title as the platform derives it when none is set: the program file's
// name without its folder, cut at its first full stop, every letter after the first in lower
// case.
QString titleFromProgramPath(const QString& path);

// The title of this program, shown by the error boxes.
QString applicationTitle();

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/no_settings.h"

#include <QSettings>

namespace window {

// Must run before any QSettings object is created: existing ones keep their old path.
void keepNoSettings() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");
}

} // namespace window

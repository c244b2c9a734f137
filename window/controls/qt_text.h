// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace window {

// The drill's UTF-8 text as Qt holds it.
inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace window

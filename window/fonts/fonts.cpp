// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fonts/fonts.h"

#include "window/fonts/font_configuration.h"

namespace window {

// Turns a design's font description into a QFont: the family goes through a small table of
// substitutes, then height and style are set. A family outside the table, or one spelt in another
// case, comes back unchanged.
QString shownFamily(const QString& family) {
    static const std::pair<const char*, const char*> standIns[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& [designed, standIn] : standIns) {
        if (family == QLatin1String(designed)) {
            return QString::fromLatin1(standIn);
        }
    }
    return family;
}

QFont designFont(const FontDesign& font) {
    // Comes before any QFont is made, so that Qt does not begin resolving fonts while the
    // configuration is still being read.
    waitForFontConfiguration();
    QFont result(shownFamily(QString::fromUtf8(font.family)));
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace window {

// A font by family and character height in pixels; no family means the window's default font.
struct FontDesign {
    const char* family = nullptr;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

// The family a design font is shown in. The design names Windows families; each is shown in its
// metric-compatible Liberation family, which the program installs. Naming that family directly
// saves Qt a search for the Windows one, and a fallback through fontconfig, for every font the
// window starts with.
QString shownFamily(const QString& family);

// The font of the design: its family, a character height of pixelSize pixels, its style.
QFont designFont(const FontDesign& font);

} // namespace window

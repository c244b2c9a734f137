// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace window {

// The application font is the given one while the scope lasts. A new text box lays out its
// empty text in the application font before it takes its own, which would load a font no pixel
// is drawn in; building the window with its own font as the application font loads none.
class ApplicationFontScope {
  public:
    explicit ApplicationFontScope(const QFont& font);
    ~ApplicationFontScope();
    ApplicationFontScope(const ApplicationFontScope&) = delete;
    ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

  private:
    QFont saved_;
};

} // namespace window

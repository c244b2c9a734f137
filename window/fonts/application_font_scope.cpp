// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fonts/application_font_scope.h"

#include <QGuiApplication>

namespace window {

// Installs the given font application-wide after saving the current one, which the destructor
// restores; nested scopes must therefore unwind in reverse order.
ApplicationFontScope::ApplicationFontScope(const QFont& font) : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

ApplicationFontScope::~ApplicationFontScope() {
    QGuiApplication::setFont(saved_);
}

} // namespace window

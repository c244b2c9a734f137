// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Qt's own texts (the save dialog, the boxes' standard buttons) in the language of the user's
// locale, where Qt has a translation for it; the program's texts are Polish in any locale.
// Call once, after the application object exists.
void installQtTranslations();

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Names the program as its desktop entry does, so that the menu, the task bar and the
// Wayland app id agree, and gives its windows the desktop's icon of that name, or the
// built-in one where the desktop has none.
void useDesktopIdentity();

} // namespace window

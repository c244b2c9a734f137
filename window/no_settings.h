// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// The program keeps nothing between runs, but Qt's file dialog stores its folder history in the
// user's settings when it closes. Pointing the user's settings below /dev/null, where no folder
// can ever be made, leaves every such write with nowhere to go, and every read empty.
void keepNoSettings();

} // namespace window

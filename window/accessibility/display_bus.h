// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Whether the X display holds a session bus of this user's that dbus-launch registered there
// (its selection for the user on this machine has an owner): the bus of a session that set no
// address, which libdbus finds through dbus-launch as every other program there does.
bool displayHasAUsersBus();

} // namespace window

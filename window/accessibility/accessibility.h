// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace window {

// Gives the program's own widgets, the labels and the window the roles, names, values and
// texts a screen reader reads: the window is a frame named by its title, a label offers its
// caption as text, the countdown bar and the gauge are progress bars with their values, the
// limit box is a spin box with its value. Once per process; later calls change nothing.
void installAccessibleInterfaces();

// The operation sign as it is spoken; any other caption (the placeholder) as it stands.
QString spokenSign(const QString& sign);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Gives the program's own widgets, the labels, the text boxes and the window the roles, names,
// values and texts a screen reader reads: the window is a frame named by its title; a label
// and a text box offer their text as one run with each character where it is drawn; a label of
// symbols alone reads as its name; the countdown bar and the gauge are progress bars with
// their values; the limit box is a spin box with its value. Once per process; later calls
// change nothing.
void installAccessibleInterfaces();

} // namespace window

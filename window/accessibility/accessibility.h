// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace drill {
class Drill;
}

namespace window {

// Gives the program's own widgets, the labels, the text boxes and the window the roles, names,
// values and texts a screen reader reads: the window is a frame named by its title; a label
// and a text box offer their text as one run with each character where it is drawn; a label of
// symbols alone reads as its name; the countdown bar and the gauge are progress bars with
// their values, and read as their names and values in words; the limit box is a spin box with
// its value. For the widgets whose top-level widget is topLevel, before any of them is made;
// the countdown bar reads the seconds left from model. The text boxes of Qt's dialogs over topLevel
// get a text box's interface that stays editable, as Qt's own would answer some queries never;
// Qt's own interfaces serve every other widget.
void installAccessibleInterfaces(QWidget& topLevel, const drill::Drill& model);

// Names the labelled fields of a dialog of Qt's, and its labels, by the labels' captions
// without a mnemonic or a colon, which a reader would say as "and" and "dwukropek".
void nameFieldsByTheirLabels(QWidget& dialog);

} // namespace window

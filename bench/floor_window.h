// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/design.h"

#include <QLabel>

// The floor the program's window is held to: the lightest Qt Widgets window of the same size and
// title, one label.
class FloorWindow : public QLabel {
  public:
    FloorWindow() : QLabel(window::formCaption) {
        setWindowTitle(window::formCaption);
        resize(window::formClientSize);
    }
};

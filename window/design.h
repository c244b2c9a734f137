// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/fonts/fonts.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstddef>

namespace window {

// What kind of widget draws a control of the design.
enum class Kind {
    Label,
    PushButton,
    TextBox,
    ReadOnlyTextBox,
    CheckBox,
    ProgressBar,
    PieGauge,
    Memo,
    SpinBox
};

struct ControlDesign {
    const char* name;
    Kind kind;
    QRect geometry;
    FontDesign font;
    // Position in the tab order; -1 for a control that never takes the focus.
    int tabOrder;
    // What a screen reader says for the control.
    const char* accessibleName;
};

inline constexpr const char* formCaption = "Tarvelio";
inline constexpr QPoint formPosition{143, 103};
// The client area of the designed 738 x 449 frame with a 4 px border and a 30 px title bar.
inline constexpr QSize formClientSize{730, 415};
// The area the controls cover; a smaller window scrolls it.
inline constexpr QSize formControlsArea{705, 409};
inline constexpr FontDesign formFont{"MS Sans Serif", 11};

// The 36 controls in the order they are laid on the window (later ones on top), the same order
// as drill::Drill::controls().
extern const std::array<ControlDesign, 36> formDesign;

} // namespace window

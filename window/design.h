// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/fonts/fonts.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace window {

struct ControlDesign {
    // The control's name in the drill.
    const char* name;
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

// The place and look of the window's 36 controls, a row for each, found by its name.
extern const std::array<ControlDesign, 36> formDesign;

// The window cannot be built: a control and the design do not match. The message names which.
class DesignError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Refuses with DesignError a control with no row in design, a row that names no control and a
// name given twice.
void checkDesign(std::span<const ControlDesign> design, const std::vector<std::string>& controls);
// The row of design that names the control; DesignError when there is none.
const ControlDesign& designOf(std::span<const ControlDesign> design, std::string_view control);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "window/fonts/fonts.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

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

// The place and look of each of the drill's controls, a row for each in the drill's order.
extern const std::array<ControlDesign, drill::controlNames.size()> formDesign;

// Whether design gives each of the controls its row, named as it is, in their order, and no
// other row.
constexpr bool rowsFollow(std::span<const ControlDesign> design,
                          std::span<const std::string_view> controls) {
    return std::equal(design.begin(), design.end(), controls.begin(), controls.end(),
                      [](const ControlDesign& row, std::string_view control) {
                          return row.name != nullptr && control == row.name;
                      });
}

} // namespace window

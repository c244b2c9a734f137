// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/design.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Design = std::vector<window::ControlDesign>;

Design formDesign() {
    return {window::formDesign.begin(), window::formDesign.end()};
}

Design without(std::string_view name) {
    Design rows;
    for (const window::ControlDesign& row : window::formDesign) {
        if (row.name != name) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The build refuses a design that fails this; here it is shown to tell each kind of mismatch.
TEST(Design, RowsFollowTheControlsOnlyOneForEachInTheirOrder) {
    Design extraRow = formDesign();
    extraRow.push_back({"BStop", {0, 0, 10, 10}, {}, -1, "stop"});
    Design swapped = formDesign();
    std::swap(swapped[25], swapped[26]);
    Design misnamed = formDesign();
    misnamed[29].name = "Czas";
    Design unnamed = formDesign();
    unnamed.back().name = nullptr;
    const struct {
        const char* name;
        Design design;
        bool follows;
    } cases[] = {
        {"the window's design", formDesign(), true},
        {"a control with no row", without("Bpauza"), false},
        {"a row naming no control", extraRow, false},
        {"two rows out of the controls' order", swapped, false},
        {"a row named otherwise", misnamed, false},
        {"a row with no name", unnamed, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(window::rowsFollow(row.design, drill::controlNames), row.follows) << row.name;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"
#include "window/design.h"

#include <string>
#include <vector>

namespace {

using DesignTest = FormTest;

// Checks that the window's design table and the drill's controls name each other one for one. The
// names the model reports go to checkDesign along with the real table or an altered copy, and a
// mismatch has to surface as a DesignError whose text names the culprit.
std::vector<std::string> controlNames(const drill::Drill& model) {
    std::vector<std::string> names;
    model.forEachControl(
        [&names](const drill::Control& control) { names.push_back(control.name()); });
    return names;
}

// Works on a copy, so the shared formDesign stays whole for the other tests.
std::vector<window::ControlDesign> designWithout(const char* name) {
    std::vector<window::ControlDesign> rows;
    for (const window::ControlDesign& row : window::formDesign) {
        // The string_view makes this a comparison of characters; two plain char pointers would
        // compare addresses.
        if (std::string_view(row.name) != name) {
            rows.push_back(row);
        }
    }
    return rows;
}

TEST_F(DesignTest, EveryControlOfTheDrillHasItsRowAndEveryRowItsControl) {
    EXPECT_NO_THROW(window::checkDesign(window::formDesign, controlNames(form.model)));
    // Compares the counts directly, without relying on checkDesign's own matching.
    EXPECT_EQ(controlNames(form.model).size(), window::formDesign.size());
}

TEST_F(DesignTest, AMismatchIsRefusedNamingTheControlOrTheRow) {
    const std::vector<std::string> controls = controlNames(form.model);
    std::vector<window::ControlDesign> extraRow(window::formDesign.begin(),
                                                window::formDesign.end());
    extraRow.push_back({"BStop", {0, 0, 10, 10}, {}, -1, "stop"});
    std::vector<window::ControlDesign> doubledRow = extraRow;
    // The copy was taken after BStop was appended, so renaming that last row removes the unknown
    // name and leaves EA in the table twice.
    doubledRow.back().name = "EA";
    std::vector<std::string> doubledControl = controls;
    doubledControl.push_back("Lop");
    const struct {
        const char* name;
        std::vector<window::ControlDesign> design;
        std::vector<std::string> controls;
        const char* message;
    } cases[] = {
        {"a row naming no control", extraRow, controls,
         "The window's design places BStop, which is no control of the window"},
        {"a control with no row", designWithout("Bpauza"), controls,
         "The control Bpauza has no place in the window's design"},
        {"a row given twice", doubledRow, controls, "The window's design places EA twice"},
        {"a control given twice", designWithout(""), doubledControl,
         "The window has two controls named Lop"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        try {
            window::checkDesign(row.design, row.controls);
            // Reached only if checkDesign returns normally; without it a mismatch let through
            // would pass the test.
            ADD_FAILURE() << "not refused";
        } catch (const window::DesignError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

} // namespace

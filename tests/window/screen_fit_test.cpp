// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/screen_fit.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

// Checks window::fittedFrame on plain rectangles: each row pairs a frame and an available area
// with the exact frame expected back, and one loop compares them.
struct FitCase {
    const char* name;
    // Left, top, width and height, not two corners.
    QRect frame;
    QRect available;
    QRect fitted;
};

TEST(FittedFrame, KeepsWhatFitsAndMovesAndShrinksTheRest) {
    // In the 800 wide area the 738 wide frame moves left to 800 - 738 = 62; its top stays 103, as
    // 103 + 449 is within 600.
    const FitCase cases[] = {
        {"fits as designed", {143, 103, 738, 449}, {0, 0, 1280, 1024}, {143, 103, 738, 449}},
        {"too far right: moved left", {143, 103, 738, 449}, {0, 0, 800, 600}, {62, 103, 738, 449}},
        {"wider and taller: at the corner, shrunk",
         {143, 103, 738, 449},
         {0, 0, 512, 384},
         {0, 0, 512, 384}},
        {"only too tall", {143, 103, 738, 449}, {0, 0, 1024, 400}, {143, 0, 738, 400}},
        {"a panel above: kept below it",
         {143, 10, 738, 449},
         {0, 30, 1280, 994},
         {143, 30, 738, 449}},
        {"a screen left of the primary",
         {-500, 50, 738, 449},
         {-1280, 0, 1280, 1024},
         {-738, 50, 738, 449}},
        {"exactly the screen", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const FitCase& c : cases) {
        // A mismatch does not stop the loop, so the name tells which row failed.
        EXPECT_EQ(window::fittedFrame(c.frame, c.available), c.fitted) << c.name;
    }
}

} // namespace

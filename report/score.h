// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace report {

// The score line's percentage, e.g. "66.7%": odpok × 100 as a wrapping 32-bit product divided
// by pyt, one decimal rounded half up on its decimal digits, never "-0.0". With no question
// asked (pyt 0) the quotient has no value and the score reads 0.0.
std::string scoreText(int32_t pyt, int32_t odpok, std::string_view decimalSeparator);

} // namespace report

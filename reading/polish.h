// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reading::polish {

// "1 pytanie", "3 pytania", "5 pytań", "22 pytania", "12 pytań".
std::string counted(std::int64_t n, std::string_view one, std::string_view few,
                    std::string_view many);

// Lower case, and upper case for the first letter of each word, for the Polish letters too.
std::string lowerCase(std::string_view text);
std::string capitalizedWords(std::string_view text);

// Whether a comes before b in a Polish alphabetical list, case aside.
bool alphabeticallyBefore(std::string_view a, std::string_view b);

// A decimal with one digit after a comma: "66,7".
std::string decimalComma(double value, int digits = 1);

} // namespace reading::polish

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/score.h"

#include "drill/int32.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace report {

namespace {

// The magnitude's integer digits and its first decimal, as a digit string without the point.
std::string tenthsDigits(long double magnitude) {
    // 18 significant digits: one before the point of the mantissa, 17 after. to_chars, unlike
    // printf, writes "." whatever the process's locale, which the toolkit takes from the user.
    char text[64];
    const char* const end = std::to_chars(std::begin(text), std::end(text), magnitude,
                                          std::chars_format::scientific, 17)
                                .ptr;
    const char* const e = std::find(std::cbegin(text), end, 'e');
    std::string mantissa(text, 1);
    mantissa.append(std::cbegin(text) + 2, e);
    const char* exponentStart = e + 1;
    if (*exponentStart == '+') {
        ++exponentStart; // from_chars takes a minus sign only
    }
    long exponent = 0;
    std::from_chars(exponentStart, end, exponent);

    // Place the point: digits before it are mantissa[0 .. exponent], the kept decimal follows.
    const long kept = exponent + 2; // digits up to and including the first decimal
    std::string digits;
    if (kept <= 0) {
        digits = "0";
        const bool roundsUp = kept == 0 && mantissa[0] >= '5';
        digits += roundsUp ? '1' : '0';
        return digits;
    }
    digits = mantissa.substr(0, static_cast<std::size_t>(kept));
    const bool roundsUp = static_cast<std::size_t>(kept) < mantissa.size() &&
                          mantissa[static_cast<std::size_t>(kept)] >= '5';
    if (roundsUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    if (digits.size() < 2) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

} // namespace

std::string scoreText(int32_t pyt, int32_t odpok, std::string_view decimalSeparator) {
    long double quotient = 0.0L;
    if (pyt != 0) {
        quotient = static_cast<long double>(drill::int32::mul(odpok, 100)) / pyt;
    }
    const std::string digits = tenthsDigits(std::fabs(quotient));
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;

    // Always a digit, the separator and a decimal: never fewer than three characters, so there
    // is no padding to add.
    std::string text = quotient < 0 && !isZero ? "-" : "";
    text.append(digits, 0, digits.size() - 1);
    text += decimalSeparator;
    text += digits.back();
    text += '%';
    return text;
}

} // namespace report

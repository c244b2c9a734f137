// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The controls hold UTF-8; widths and edits count characters, not bytes.
namespace drill::utf8 {

constexpr bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

inline std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
}

// Byte offset of the last character of a non-empty text.
inline std::size_t lastCharacter(std::string_view text) {
    std::size_t last = text.size() - 1;
    while (last > 0 && !startsCharacter(text[last])) {
        --last;
    }
    return last;
}

} // namespace drill::utf8

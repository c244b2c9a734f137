// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A stand-in for the history box's breaking rule where no box is shown: a box of width
// characters breaking after the last space that fits, or inside a word too long for a line.
inline std::vector<std::size_t> breaksAtSpaces(std::string_view paragraph, std::size_t width) {
    // Byte offset just past the first n characters of text, or text.size() if it has fewer.
    const auto offsetOfCharacter = [](std::string_view text, std::size_t n) {
        std::size_t i = 0;
        for (std::size_t seen = 0; i < text.size(); ++i) {
            if (drill::utf8::startsCharacter(text[i]) && seen++ == n) {
                return i;
            }
        }
        return i;
    };
    std::vector<std::size_t> breaks;
    for (std::size_t offset = 0;;) {
        const std::string_view rest = paragraph.substr(offset);
        const std::size_t fits = offsetOfCharacter(rest, width);
        if (fits == rest.size()) {
            return breaks;
        }
        // A space right after the last character that fits may still end the line.
        std::size_t cut = fits;
        const std::size_t space = rest.substr(0, fits + 1).rfind(' ');
        if (space != std::string_view::npos) {
            cut = space + 1;
            while (cut < rest.size() && rest[cut] == ' ') {
                ++cut;
            }
            if (cut == rest.size()) {
                return breaks;
            }
        }
        offset += cut;
        breaks.push_back(offset);
    }
}

// The lines a box of width characters shows of these paragraphs, broken as above.
inline std::vector<std::string> linesBrokenAtSpaces(const std::vector<std::string>& paragraphs,
                                                     std::size_t width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::size_t start = 0;
        for (const std::size_t at : breaksAtSpaces(paragraph, width)) {
            lines.push_back(paragraph.substr(start, at - start));
            start = at;
        }
        lines.push_back(paragraph.substr(start));
    }
    return lines;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/polish.h"

#include <array>
#include <cstdio>

namespace reading::polish {

namespace {

struct CasePair {
    std::string_view upper;
    std::string_view lower;
};
constexpr std::array<CasePair, 9> polishLetters{{{"Ą", "ą"},
                                                 {"Ć", "ć"},
                                                 {"Ę", "ę"},
                                                 {"Ł", "ł"},
                                                 {"Ń", "ń"},
                                                 {"Ó", "ó"},
                                                 {"Ś", "ś"},
                                                 {"Ź", "ź"},
                                                 {"Ż", "ż"}}};

// Appends the character at text[i] in the case asked for and returns the bytes it took.
std::size_t appendInCase(std::string& out, std::string_view text, std::size_t i, bool upper) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z' && !upper) {
        out += static_cast<char>(c - 'A' + 'a');
        return 1;
    }
    if (c >= 'a' && c <= 'z' && upper) {
        out += static_cast<char>(c - 'a' + 'A');
        return 1;
    }
    for (const auto& pair : polishLetters) {
        const std::string_view from = upper ? pair.lower : pair.upper;
        if (text.substr(i).starts_with(from)) {
            out += upper ? pair.upper : pair.lower;
            return from.size();
        }
    }
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
        ++length;
    }
    out += text.substr(i, length);
    return length;
}

// The rank of the character at text[i] in the Polish alphabet, case aside, and its length.
std::pair<std::uint32_t, std::size_t> rankAt(std::string_view text, std::size_t i) {
    static constexpr std::string_view order = "aąbcćdeęfghijklłmnńoóprsśtuwyzźżqvx";
    std::string lower;
    const std::size_t length = appendInCase(lower, text, i, false);
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        return {static_cast<std::uint32_t>(0x10000 + order.find(lower)), length};
    }
    for (const auto& pair : polishLetters) {
        if (lower == pair.lower) {
            return {static_cast<std::uint32_t>(0x10000 + order.find(pair.lower)), length};
        }
    }
    // Digits and signs before letters, other letters after, by their bytes.
    std::uint32_t code = 0;
    for (const char c : lower) {
        code = (code << 8) | static_cast<unsigned char>(c);
    }
    return {static_cast<unsigned char>(lower[0]) < 0x80 ? code : 0x20000 + code, length};
}

} // namespace

std::string counted(std::int64_t n, std::string_view one, std::string_view few,
                    std::string_view many) {
    const std::int64_t tens = n % 100;
    const std::int64_t units = n % 10;
    std::string_view word = many;
    if (n == 1) {
        word = one;
    } else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) {
        word = few;
    }
    return std::to_string(n) + " " + std::string(word);
}

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        i += appendInCase(out, text, i, false);
    }
    return out;
}

std::string capitalizedWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size();) {
        const bool space = text[i] == ' ' || text[i] == '-';
        i += appendInCase(out, text, i, wordStart);
        wordStart = space;
    }
    return out;
}

bool alphabeticallyBefore(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < a.size() && k < b.size()) {
        const auto [rankA, lengthA] = rankAt(a, i);
        const auto [rankB, lengthB] = rankAt(b, k);
        if (rankA != rankB) {
            return rankA < rankB;
        }
        i += lengthA;
        k += lengthB;
    }
    if ((i < a.size()) != (k < b.size())) {
        return k < b.size();
    }
    return a < b;
}

std::string decimalComma(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out = text;
    for (char& c : out) {
        if (c == '.') {
            c = ',';
        }
    }
    if (out.starts_with('-') && out.find_first_not_of("-0,") == std::string::npos) {
        out.erase(0, 1);
    }
    return out;
}

} // namespace reading::polish

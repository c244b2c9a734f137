// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/text_lines.h"

#include <array>
#include <iconv.h>

namespace reading {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 where none starts.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!isContinuation(byte(i + k))) {
            return 0;
        }
    }
    return length;
}

bool wellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// The upper half of Windows-1250 in UTF-8, from the system's own table; a byte the code page
// leaves undefined reads as U+FFFD.
const std::array<std::string, 128>& windows1250Upper() {
    static const std::array<std::string, 128> table = [] {
        std::array<std::string, 128> upper;
        iconv_t converter = iconv_open("UTF-8", "CP1250");
        for (std::size_t i = 0; i < upper.size(); ++i) {
            char in = static_cast<char>(0x80 + i);
            char out[8];
            char* inAt = &in;
            std::size_t inLeft = 1;
            char* outAt = out;
            std::size_t outLeft = sizeof out;
            const bool converted =
                converter != reinterpret_cast<iconv_t>(-1) &&
                iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
            upper[i] = converted ? std::string(out, outAt) : std::string("\xEF\xBF\xBD");
        }
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(converter);
        }
        return upper;
    }();
    return table;
}

std::string fromWindows1250(std::string_view bytes) {
    const auto& upper = windows1250Upper();
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += upper[byte - 0x80];
        }
    }
    return text;
}

} // namespace

std::string validUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        valid += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, length);
        i += length == 0 ? 1 : length;
    }
    return valid;
}

bool looksBinary(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
            byte == 0x7F) {
            return true;
        }
    }
    return false;
}

std::string_view TextLines::operator[](std::size_t i) const {
    const std::string_view rest = std::string_view(text_).substr(starts_[i]);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

TextLines textLines(std::string_view bytes) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark)) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    TextLines text;
    // A mark before bytes that are not UTF-8 after all is not believed: the text stays valid.
    text.utf8 = wellFormedUtf8(bytes);
    text.text_ = text.utf8 ? std::string(bytes) : fromWindows1250(bytes);
    const std::string_view all = text.text_;
    std::size_t start = 0;
    while (start < all.size()) {
        text.starts_.push_back(static_cast<std::uint32_t>(start));
        const std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            text.unended = true;
            break;
        }
        start = end + 1;
        if (all[end] == '\r' && start < all.size() && all[start] == '\n') {
            ++start;
        }
    }
    return text;
}

} // namespace reading

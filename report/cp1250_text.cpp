// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/cp1250_text.h"

#include "drill/error.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <utility>

namespace report {

namespace {

// Continuation bytes have the bit pattern 10xxxxxx, so only the top two bits are compared.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 if there is none.
std::size_t wellFormedLength(const char* text, std::size_t size) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so size must be at least 1; convert calls this only after
    // iconv has stopped with input left.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so that byte(1) is never read past the end. E0 80 80 fails here,
    // as 0x80 is below the low of 0xA0.
    if (size < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

class Converter {
  public:
    Converter() : descriptor_(iconv_open("CP1250", "UTF-8")) {
        // Throwing here skips the destructor, so iconv_close never gets the failed descriptor.
        if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
            throw drill::Error("No Windows-1250 converter on this system");
        }
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Single-byte output never outgrows its UTF-8 input, so the buffer is sized once.
    std::string convert(std::string input) {
        std::string output(input.size(), '\0');
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        // iconv advances both pointers and both counts past what it converted, so after a failure
        // in stands at the offending bytes and the next call resumes behind them.
        while (iconv(descriptor_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                throw std::logic_error("Windows-1250 text longer than its UTF-8 source");
            }
            // EILSEQ or EINVAL: a character outside the code page or malformed input.
            const std::size_t length = wellFormedLength(in, inLeft);
            // E3 81 82 is skipped whole and gives one "?"; cut short to E3 81, it is skipped byte
            // by byte and gives two.
            const std::size_t skipped = length == 0 ? 1 : length;
            in += skipped;
            inLeft -= skipped;
            *out++ = '?';
            // Each "?" replaces at least one input byte, so outLeft never falls below inLeft.
            --outLeft;
        }
        output.resize(output.size() - outLeft);
        return output;
    }

  private:
    iconv_t descriptor_;
};

} // namespace

std::string cp1250Text(const std::vector<std::string>& lines) {
    std::string utf8;
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // The 2 is for the CR LF added below.
        size += line.size() + 2;
    }
    utf8.reserve(size);
    for (const std::string& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    return Converter().convert(std::move(utf8));
}

} // namespace report

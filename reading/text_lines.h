// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A file's text as lines of UTF-8, whichever way it was written; the text is held once, and a line
// costs only where it begins.
class TextLines {
  public:
    std::size_t size() const { return starts_.size(); }
    // The line without its end.
    std::string_view operator[](std::size_t i) const;

    // The last line had no line end after it.
    bool unended = false;
    // Read as UTF-8, not as the Windows-1250 the drill writes.
    bool utf8 = false;

  private:
    friend TextLines textLines(std::string_view bytes);
    std::string text_;
    std::vector<std::uint32_t> starts_;
};

// The text with each byte that starts no well-formed UTF-8 sequence made U+FFFD: a file's name is
// bytes, and a spreadsheet takes only UTF-8.
std::string validUtf8(std::string_view text);

// Whether the bytes are no text at all: a NUL or another control character than a tab, a line
// end or a form feed.
bool looksBinary(std::string_view bytes);

// UTF-8 (a byte-order mark dropped) where the bytes are well-formed UTF-8, else Windows-1250
// as the drill writes; lines end at LF, CR LF or a lone CR.
TextLines textLines(std::string_view bytes);

} // namespace reading

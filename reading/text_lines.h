// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reading {

// A file's text as lines of UTF-8, whichever way it was written.
struct TextLines {
    std::vector<std::string> lines;
    // The last line had no line end after it.
    bool unended = false;
};

// Whether the bytes are no text at all: a NUL or another control character than a tab, a line
// end or a form feed.
bool looksBinary(std::string_view bytes);

// UTF-8 (a byte-order mark dropped) where the bytes are well-formed UTF-8, else Windows-1250
// as the drill writes; lines end at LF, CR LF or a lone CR.
TextLines textLines(std::string_view bytes);

} // namespace reading

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace report {

// The lines as single-byte Windows-1250 text, each ended by CR LF. A character the code page
// cannot hold, and each byte that does not start a well-formed UTF-8 sequence, becomes "?".
std::string cp1250Text(const std::vector<std::string>& lines);

} // namespace report

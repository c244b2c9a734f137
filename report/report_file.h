// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace report {

// Writes the lines as the report's text file (Windows-1250, CR LF after every line), as
// files::saveFile writes any file; throws files::FileError.
void save(const std::string& path, const std::vector<std::string>& lines);

} // namespace report

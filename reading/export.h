// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <string>

namespace reading {

// The class table, a sheet per grid and a sheet of every counted line per file, as an XLSX
// workbook; written as files::saveFile writes any file, and throws its files::FileError.
void exportXlsx(const std::string& path, const Reading& reading);

// The class table as CSV for a Polish spreadsheet: UTF-8 with a byte-order mark, ";" between
// cells, decimal commas, CR LF, ISO dates, a cell that begins with = + - @ guarded. Written as
// exportXlsx writes.
void exportCsv(const std::string& path, const Reading& reading);

// The CSV's bytes, as exportCsv writes them.
std::string csvText(const Reading& reading);

} // namespace reading

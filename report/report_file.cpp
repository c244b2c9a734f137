// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_file.h"

#include "files/save_file.h"
#include "report/cp1250_text.h"

namespace report {

void save(const std::string& path, const std::vector<std::string>& lines) {
    files::saveFile(path, [&] { return cp1250Text(lines); });
}

} // namespace report

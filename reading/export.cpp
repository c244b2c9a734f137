// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/export.h"

namespace reading {

void exportXlsx(const std::string&, const Reading&) {}

void exportCsv(const std::string&, const Reading&) {}

std::string csvText(const Reading&) { return {}; }

} // namespace reading

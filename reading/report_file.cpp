// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/report_file.h"

#include <algorithm>
#include <cstdio>

namespace reading {

std::string isoDate(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string statusText(const ReportFile& file) {
    switch (file.status) {
    case Status::Read:
        return "przeczytany";
    case Status::ReadWithRemarks:
        return "przeczytany z uwagami (" + std::to_string(file.remarks.size()) + ")";
    case Status::Skipped:
        break;
    }
    return "pominięty: " + file.reason;
}

std::size_t Reading::skipped() const {
    return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [](const auto& f) {
        return f.status == Status::Skipped;
    }));
}

Reading readPaths(const std::vector<std::string>&) { return {}; }

} // namespace reading

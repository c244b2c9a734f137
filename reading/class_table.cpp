// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/class_table.h"

namespace reading {

std::optional<double> Tally::percent() const {
    if (asked == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(right) / static_cast<double>(asked);
}

std::string factText(const Fact&) { return {}; }

ClassTable classTable(const Reading&) { return {}; }

std::string tableText(const ClassTable&) { return {}; }

} // namespace reading

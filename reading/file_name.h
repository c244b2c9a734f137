// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace reading {

// What a file's or a folder's name says of a child and a day: "Ania_Kowalska_2026-03-02",
// "ania kowalska 02.03.2026", "2026-03-02 Ania". The child is the words with a letter in them,
// each capitalized; a date is year-month-day or day.month.year with any of "-_. " between, or
// eight digits year first. What stands in brackets is left out.
struct NameParts {
    std::string child;
    std::optional<Date> date;
};
NameParts nameParts(std::string_view name);

// The name without its extension: "Ania_2026-03-02" of "Ania_2026-03-02.txt".
std::string_view stem(std::string_view fileName);

bool validDate(const Date& date);

} // namespace reading

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/file_name.h"

#include "reading/polish.h"

#include <vector>

namespace reading {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '_' || c == '-' || c == '.' || c == ',';
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> tokens(std::string_view name) {
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && isSeparator(name[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < name.size() && !isSeparator(name[end])) {
            ++end;
        }
        if (end > i) {
            found.push_back(name.substr(i, end - i));
        }
        i = end;
    }
    return found;
}

// The date that tokens from i begin with, and how many tokens it takes.
std::optional<std::pair<Date, std::size_t>> dateAt(const std::vector<std::string_view>& t,
                                                   std::size_t i) {
    const auto digits = [&](std::size_t k, std::size_t min, std::size_t max) {
        return k < t.size() && allDigits(t[k]) && t[k].size() >= min && t[k].size() <= max;
    };
    std::optional<Date> date;
    std::size_t taken = 3;
    if (digits(i, 4, 4) && digits(i + 1, 1, 2) && digits(i + 2, 1, 2)) {
        date = Date{number(t[i]), number(t[i + 1]), number(t[i + 2])};
    } else if (digits(i, 1, 2) && digits(i + 1, 1, 2) && digits(i + 2, 4, 4)) {
        date = Date{number(t[i + 2]), number(t[i + 1]), number(t[i])};
    } else if (digits(i, 8, 8)) {
        date =
            Date{number(t[i].substr(0, 4)), number(t[i].substr(4, 2)), number(t[i].substr(6, 2))};
        taken = 1;
    }
    if (!date || !validDate(*date)) {
        return std::nullopt;
    }
    return std::pair{*date, taken};
}

} // namespace

bool validDate(const Date& date) {
    if (date.year < 1900 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) {
        return false;
    }
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    return date.day <= days[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
}

std::string_view stem(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || fileName.size() - dot > 5) {
        return fileName;
    }
    return fileName.substr(0, dot);
}

NameParts nameParts(std::string_view name) {
    // What stands in brackets marks a copy ("(2)", "(kopia)", "[UTF-8]"), not the child.
    std::string bare;
    int depth = 0;
    for (const char c : name) {
        depth += c == '(' || c == '[' ? 1 : 0;
        if (depth == 0) {
            bare += c;
        }
        depth -= (c == ')' || c == ']') && depth > 0 ? 1 : 0;
    }
    const auto found = tokens(bare);
    NameParts parts;
    std::string child;
    for (std::size_t i = 0; i < found.size();) {
        if (!parts.date) {
            if (const auto date = dateAt(found, i)) {
                parts.date = date->first;
                i += date->second;
                continue;
            }
        }
        const std::string_view token = found[i++];
        const bool hasLetter = token.find_first_not_of("0123456789") != std::string_view::npos;
        if (hasLetter) {
            if (!child.empty()) {
                child += ' ';
            }
            child += token;
        }
    }
    parts.child = polish::capitalizedWords(polish::lowerCase(child));
    return parts;
}

} // namespace reading

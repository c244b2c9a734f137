// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace support {

// The questions the tests' seeded drills pose, as the window shows them, with their answers
// written out rather than worked out, so that a fault in the drill's arithmetic cannot hide in
// the tests' own.
inline constexpr std::string_view knownFacts[] = {
    "1 + 90 = 91",  "6 + 41 = 47",  "10 + 6 = 16",  "11 + 11 = 22", "11 + 71 = 82", "15 + 43 = 58",
    "16 + 17 = 33", "18 + 47 = 65", "20 + 54 = 74", "27 + 13 = 40", "27 + 43 = 70", "29 + 61 = 90",
    "33 + 66 = 99", "35 + 15 = 50", "37 + 27 = 64", "37 + 28 = 65", "44 + 54 = 98", "46 + 5 = 51",
    "48 + 4 = 52",  "52 + 42 = 94", "56 + 2 = 58",  "58 + 20 = 78", "58 + 21 = 79", "59 + 1 = 60",
    "59 + 38 = 97", "61 + 29 = 90", "63 + 11 = 74", "63 + 27 = 90", "65 + 7 = 72",  "68 + 3 = 71",
    "69 + 17 = 86", "83 + 6 = 89",  "83 + 11 = 94", "84 + 4 = 88",  "84 + 12 = 96", "85 + 11 = 96",
    "86 + 3 = 89",  "87 + 4 = 91",  "6 - 5 = 1",    "7 - 7 = 0",    "16 - 7 = 9",   "16 - 10 = 6",
    "26 - 7 = 19",  "26 - 10 = 16", "33 - 10 = 23", "34 - 28 = 6",  "37 - 26 = 11", "43 - 30 = 13",
    "44 - 3 = 41",  "44 - 7 = 37",  "45 - 15 = 30", "47 - 12 = 35", "47 - 29 = 18", "47 - 41 = 6",
    "48 - 48 = 0",  "50 - 39 = 11", "50 - 47 = 3",  "52 - 33 = 19", "65 - 2 = 63",  "65 - 42 = 23",
    "67 - 22 = 45", "67 - 40 = 27", "69 - 1 = 68",  "70 - 60 = 10", "74 - 37 = 37", "77 - 51 = 26",
    "79 - 50 = 29", "81 - 25 = 56", "82 - 67 = 15", "83 - 6 = 77",  "86 - 23 = 63", "89 - 6 = 83",
    "95 - 32 = 63", "97 - 40 = 57", "98 - 95 = 3",  "1 * 1 = 1",    "1 * 2 = 2",    "1 * 5 = 5",
    "1 * 6 = 6",    "1 * 7 = 7",    "2 * 2 = 4",    "2 * 5 = 10",   "2 * 6 = 12",   "2 * 7 = 14",
    "3 * 1 = 3",    "3 * 2 = 6",    "3 * 3 = 9",    "3 * 4 = 12",   "3 * 5 = 15",   "3 * 6 = 18",
    "3 * 7 = 21",   "3 * 9 = 27",   "4 * 1 = 4",    "5 * 1 = 5",    "5 * 3 = 15",   "5 * 9 = 45",
    "6 * 2 = 12",   "6 * 3 = 18",   "6 * 5 = 30",   "6 * 7 = 42",   "6 * 9 = 54",   "7 * 3 = 21",
    "7 * 6 = 42",   "8 * 2 = 16",   "8 * 4 = 32",   "8 * 6 = 48",   "8 * 9 = 72",   "9 * 1 = 9",
    "9 * 2 = 18",   "9 * 3 = 27",   "9 * 4 = 36",   "9 * 7 = 63",   "3 : 3 = 1",    "4 : 1 = 4",
    "4 : 2 = 2",    "4 : 4 = 1",    "6 : 2 = 3",    "6 : 3 = 2",    "8 : 1 = 8",    "8 : 8 = 1",
    "9 : 1 = 9",    "9 : 3 = 3",    "9 : 9 = 1",    "12 : 6 = 2",   "15 : 3 = 5",   "15 : 5 = 3",
    "16 : 2 = 8",   "18 : 3 = 6",   "20 : 5 = 4",   "21 : 3 = 7",   "24 : 3 = 8",   "24 : 6 = 4",
    "28 : 7 = 4",   "32 : 4 = 8",   "40 : 5 = 8",   "40 : 8 = 5",   "42 : 6 = 7",   "42 : 7 = 6",
    "45 : 5 = 9",   "48 : 6 = 8",   "48 : 8 = 6"};

// The answer to a question from the facts above; a question missing there fails the test that
// meets it (as an exception, so that what is no test can use the facts too), and names it.
inline std::string knownAnswer(const std::string& first, const std::string& sign,
                               const std::string& second) {
    const std::string question = first + ' ' + sign + ' ' + second + " = ";
    for (const std::string_view fact : knownFacts) {
        if (fact.starts_with(question)) {
            return std::string(fact.substr(question.size()));
        }
    }
    throw std::out_of_range("no known answer to " + question + "; add it to the known facts");
}

// The answer to the question on screen.
inline std::string knownAnswer(const drill::Drill& drill) {
    return knownAnswer(drill.EA.text(), drill.Lop.text(), drill.EB.text());
}

} // namespace support

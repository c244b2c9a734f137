// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a test needs from the machine, as tests/support/need.sh says it for the scripts: where
// something is missing the test is skipped with what it lacks, and with TARVELIO_NO_SKIP=1
// (scripts/test.sh sets it, having installed everything) the same is a failure.

#include <QFontDatabase>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace support {

// "not installed: TOOL..." for the tools not on PATH, or nothing.
inline std::string missingTools(std::initializer_list<const char*> tools) {
    QStringList missing;
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            missing << tool;
        }
    }
    return missing.isEmpty() ? "" : "not installed: " + missing.join(' ').toStdString();
}

// The fonts that stand in for the design's: sizes, pages and pixels are measured in them, and a
// fallback font gives others. Needs the application object.
inline std::string missingDesignFonts() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Liberation Sans", "Liberation Mono", "Liberation Serif"}) {
        if (!installed.contains(family)) {
            return std::string("the font ") + family +
                   " is not installed (package fonts-liberation)";
        }
    }
    return "";
}

inline bool skipsAreFailures() {
    const char* noSkip = std::getenv("TARVELIO_NO_SKIP");
    return noSkip != nullptr && std::string(noSkip) == "1";
}

} // namespace support

// Ends the test, or its SetUp, when `missing` (what one of the above returns) names anything.
#define SKIP_UNLESS_PRESENT(missing)                                                               \
    do {                                                                                           \
        const std::string lacking = (missing);                                                     \
        if (!lacking.empty()) {                                                                    \
            if (support::skipsAreFailures()) {                                                     \
                FAIL() << lacking << " (TARVELIO_NO_SKIP=1: everything must be installed)";        \
            }                                                                                      \
            GTEST_SKIP() << lacking;                                                               \
        }                                                                                          \
    } while (false)

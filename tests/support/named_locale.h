// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The process takes the locale its environment names, as the toolkit's application object does
// in the program. Zero when it could; otherwise it says which locale is missing and gives the exit
// status for that: CTest's skip code 77, or 1 under TARVELIO_NO_SKIP=1 (scripts/test.sh, which
// generates the locales first).
inline int takeNamedLocale() {
    if (std::setlocale(LC_ALL, "")) {
        return 0;
    }
    const char* all = std::getenv("LC_ALL");
    const char* lang = std::getenv("LANG");
    const char* noSkip = std::getenv("TARVELIO_NO_SKIP");
    const bool fail = noSkip && std::strcmp(noSkip, "1") == 0;
    std::printf("%s: the locale the environment names (LC_ALL=%s, LANG=%s) is not available on "
                "this system; scripts/locales.sh generates it.\n",
                fail ? "FAIL" : "SKIP", all ? all : "", lang ? lang : "");
    return fail ? 1 : 77;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

// The process takes the locale its environment names, as the toolkit's application object does
// in the program, so that these tests meet the user's decimal comma in the C library too.
int main(int argc, char** argv) {
    if (!std::setlocale(LC_ALL, "")) {
        const char* all = std::getenv("LC_ALL");
        const char* lang = std::getenv("LANG");
        std::fprintf(stderr,
                     "The locale the environment names (LC_ALL=%s, LANG=%s) is not available on "
                     "this system; generate it with locale-gen.\n",
                     all ? all : "", lang ? lang : "");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_locale.h"

#include <gtest/gtest.h>

// The C library's printf family meets the user's decimal comma here as in the program.
int main(int argc, char** argv) {
    if (const int status = takeNamedLocale()) {
        return status;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

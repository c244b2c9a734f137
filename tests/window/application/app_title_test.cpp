// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/app_title.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(ApplicationTitle, IsTheProgramsFileNameCutAtItsFirstStopWithLowerCaseAfterTheFirstLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tarvelio", "tarvelio"},
        {"/opt/Tarvelio/TARVELIO.EXE", "Tarvelio"},
        {"/a.b/tarvelio.v2.bin", "tarvelio"},
        {"C:/PROGRAMY/ĆWICZ.EXE", "Ćwicz"},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(window::titleFromProgramPath(QString::fromUtf8(path)), QString::fromUtf8(title));
    }
}

} // namespace

#include "tests/window/offscreen.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    defaultToOffscreenPlatform();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

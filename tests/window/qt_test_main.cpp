#include "tests/window/offscreen.h"
#include "tests/window/own_home.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    defaultToOffscreenPlatform();
    const OwnHome home;
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

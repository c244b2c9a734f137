// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString appId = "org.tarvelio.Tarvelio";

// A desktop whose icon theme is hicolor, in a folder of the test's own; the process's icon
// state is restored afterwards.
class DesktopIdentityTest : public ::testing::Test {
  protected:
    DesktopIdentityTest() {
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setThemeName("hicolor");
    }
    ~DesktopIdentityTest() override {
        QIcon::setThemeName(themeName_);
        QIcon::setThemeSearchPaths(searchPaths_);
        QApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
    }
    // A hicolor theme whose only icon is the program's, 48 px of one colour.
    void installThemeIcon(QColor colour) {
        const QString theme = themes_.path() + "/hicolor";
        ASSERT_TRUE(QDir().mkpath(theme + "/48x48/apps"));
        QFile index(theme + "/index.theme");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                    "[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(theme + "/48x48/apps/" + appId + ".png"));
    }
    static QColor centreOf(const QIcon& icon, int size) {
        return icon.pixmap(size).toImage().pixelColor(size / 2, size / 2);
    }

  private:
    const QStringList searchPaths_ = QIcon::themeSearchPaths();
    const QString themeName_ = QIcon::themeName();
    QTemporaryDir themes_;
};

TEST_F(DesktopIdentityTest, NamesTheProgramAsItsDesktopEntry) {
    window::useDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), appId);
}

TEST_F(DesktopIdentityTest, TakesTheDesktopsIconOfThatName) {
    installThemeIcon(Qt::blue);
    window::giveWindowsTheIcon();
    EXPECT_EQ(centreOf(QApplication::windowIcon(), 48), QColor(Qt::blue));
}

TEST_F(DesktopIdentityTest, FallsBackToTheBuiltInIconAtTheWindowSystemsSizes) {
    window::giveWindowsTheIcon();
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    const QImage builtIn(":/tarvelio/icons/48x48/" + appId + ".png");
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(centreOf(icon, 48), builtIn.pixelColor(24, 24));
}

} // namespace

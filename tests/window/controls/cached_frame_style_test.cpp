// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/cached_frame_style.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmapCache>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A box on a parent of a plain colour, its frame drawn by the application's style or copied.
struct BoxOnGrey {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit("42", parent.get());

    explicit BoxOnGrey(bool copied) {
        parent->setAutoFillBackground(true);
        QPalette colours = parent->palette();
        colours.setColor(QPalette::Window, QColor(240, 240, 240));
        parent->setPalette(colours);
        parent->resize(160, 60);
        box->setGeometry(10, 6, 121, 48);
        if (copied) {
            window::cacheFrame(*box);
        }
    }
    QImage shown() const { return parent->grab().toImage(); }
};

// The copy is found again by its look, and drawn again once the pixmap cache has dropped it; a
// box of another look is given a copy of its own.
TEST(CachedFrameStyle, ACopiedFrameShowsWhatTheStyleDraws) {
    BoxOnGrey copying(true);
    BoxOnGrey drawing(false);
    const QImage drawn = drawing.shown();
    EXPECT_EQ(copying.shown(), drawn) << "first drawn";
    EXPECT_EQ(copying.shown(), drawn) << "copied";
    QPixmapCache::clear();
    EXPECT_EQ(copying.shown(), drawn) << "dropped and drawn again";
    // Copied, and so painting its whole rectangle, only where the screen is unscaled.
    EXPECT_EQ(copying.box->testAttribute(Qt::WA_OpaquePaintEvent),
              copying.box->devicePixelRatioF() == 1);

    for (const BoxOnGrey* on : {&copying, &drawing}) {
        on->box->setEnabled(false);
    }
    EXPECT_EQ(copying.shown(), drawing.shown()) << "disabled";
    for (const BoxOnGrey* on : {&copying, &drawing}) {
        on->box->resize(81, 37);
    }
    EXPECT_EQ(copying.shown(), drawing.shown()) << "another size";
}

} // namespace

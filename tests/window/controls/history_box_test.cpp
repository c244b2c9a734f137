// SPDX-License-Identifier: GPL-3.0-or-later
// The history box repaints, and lays out, only the paragraph the drill appends, and tells the
// lines it shows.
#include "window/controls/history_box.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the viewport is asked to repaint.
class PaintedRegion : public QObject {
  public:
    QRegion region;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

class HistoryBoxTest : public ::testing::Test {
  protected:
    HistoryBoxTest() {
        box.resize(225, 401);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.viewport()->installEventFilter(&painted);
    }

    QRegion repaintedByAppending(const QString& paragraph) {
        QApplication::processEvents();
        painted.region = {};
        box.appendParagraphs({paragraph});
        QApplication::processEvents();
        return painted.region;
    }

    // The band of the viewport the paragraph's first line is shown in.
    QRect shownRect(const QTextBlock& block) const {
        QTextCursor cursor(block);
        const QRect line = box.cursorRect(cursor);
        return {0, line.top(), box.viewport()->width(), line.height()};
    }

    window::HistoryBox box{nullptr};
    PaintedRegion painted;
};

TEST_F(HistoryBoxTest, AnAppendedLineRepaintsNotTheLineAboveIt) {
    for (int i = 0; i < 60; ++i) {
        const QTextBlock before = box.document()->lastBlock();
        const QString paragraph = QString("%1 + 7 = %2 (OK)").arg(i).arg(i + 7);
        const QRegion repainted = repaintedByAppending(paragraph);
        const QTextBlock appended = box.document()->lastBlock();
        ASSERT_EQ(appended.text(), paragraph);
        EXPECT_TRUE(repainted.intersects(shownRect(appended))) << i;
        if (i > 0) {
            // Scrolled or not, the line above is left as it is drawn.
            EXPECT_FALSE(repainted.intersects(shownRect(before).adjusted(0, 1, 0, -1))) << i;
        }
    }
}

// A line separator ends a shown line and is read as nothing; one that ends its paragraph leaves
// only the cursor's empty line after it, which is no line.
TEST_F(HistoryBoxTest, ShownLinesReadALineSeparatorAsTheEndOfALine) {
    EXPECT_TRUE(box.shownLines().empty()) << "an empty box shows no line";
    box.appendParagraphs({"ab\u2028", "x\u2028y", "", "\u2028\u2028z"});
    EXPECT_EQ(box.shownLines(), (std::vector<std::string>{"ab", "x", "y", "", "", "", "z"}));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The history box repaints, and lays out, only the paragraph the drill appends.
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

// Where the just appended paragraph breaks is read from the box's own layout of it; it must be
// where a layout of its own breaks it, and stay right once it is edited.
TEST_F(HistoryBoxTest, TheAppendedParagraphBreaksWhereAFreshLayoutBreaksIt) {
    const std::vector<std::string> paragraphs = {
        "12 + 3 = 15 (OK)",
        " 5 + 3 = 1234567890123456789012345 (BŁĄD!!!)",
        "aaaa-bbbb-cccc-dddd-eeee-ffff-gggg-hhhh-iiii-jjjj-kkkk",
        "zażółć gęślą jaźń, ZAŻÓŁĆ GĘŚLĄ JAŹŃ zażółć gęślą jaźń",
        "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
        "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
    };
    const std::size_t elsewhere = 1000; // an index the box holds no paragraph at
    for (const auto& paragraph : paragraphs) {
        box.appendParagraphs({QString::fromStdString(paragraph)});
        const auto index = static_cast<std::size_t>(box.document()->lastBlock().blockNumber());
        EXPECT_EQ(box.lineBreaks(index, paragraph), box.lineBreaks(elsewhere, paragraph))
            << paragraph;
    }
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("and typed on and on and on past the end of the line");
    const std::string edited = box.document()->lastBlock().text().toStdString();
    const auto last = static_cast<std::size_t>(box.document()->lastBlock().blockNumber());
    EXPECT_EQ(box.lineBreaks(last, edited), box.lineBreaks(elsewhere, edited));
}

} // namespace

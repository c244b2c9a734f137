// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/cell_look.h"
#include "companion/models/words.h"
#include "companion/views/chart_layout.h"
#include "companion/views/progress_chart.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace companion;

TEST(Words, PolishFormsOfACount) {
    const struct {
        long long count;
        const char* expected;
    } cases[] = {{0, "0 sesji"},     {1, "1 sesja"},     {2, "2 sesje"},      {4, "4 sesje"},
                 {5, "5 sesji"},     {12, "12 sesji"},   {14, "14 sesji"},    {22, "22 sesje"},
                 {101, "101 sesji"}, {112, "112 sesji"}, {1004, "1004 sesje"}};
    for (const auto& row : cases) {
        EXPECT_EQ(plural(row.count, "sesja", "sesje", "sesji").toStdString(), row.expected)
            << row.count;
    }
}

TEST(Words, ChangesSaidAndShown) {
    const struct {
        std::optional<double> points;
        const char* shown;
        const char* spoken;
    } cases[] = {
        {std::nullopt, "–", "brak poprzedniej sesji"},
        {0.0, "0,0", "bez zmiany"},
        {0.04, "0,0", "bez zmiany"},
        {-0.04, "0,0", "bez zmiany"}, // no minus on a change that rounds to nothing
        {1.0, "+1,0", "wzrost o 1 punkt procentowy"},
        {3.0, "+3,0", "wzrost o 3 punkty procentowe"},
        {-5.0, "−5,0", "spadek o 5 punktów procentowych"},
        {-22.0, "−22,0", "spadek o 22 punkty procentowe"},
        {2.5, "+2,5", "wzrost o 2,5 punktu procentowego"},
        {-66.66, "−66,7", "spadek o 66,7 punktu procentowego"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(changeText(row.points).toStdString(), row.shown);
        EXPECT_EQ(spokenChange(row.points).toStdString(), row.spoken);
    }
}

TEST(Words, DatesFromTheFileTimeAreMarked) {
    const reading::Date date{2026, 3, 2};
    EXPECT_EQ(dateText(date, reading::Source::FileName).toStdString(), "2026-03-02");
    EXPECT_EQ(dateText(date, reading::Source::FileTime).toStdString(), "2026-03-02*");
    EXPECT_EQ(spokenDate(date, reading::Source::Folder).toStdString(), "2 marca 2026");
    EXPECT_EQ(spokenDate(date, reading::Source::FileTime).toStdString(),
              "2 marca 2026 według czasu pliku");
    EXPECT_EQ(spokenFact({reading::Operation::Division, 56, 8}).toStdString(),
              "56 podzielić przez 8");
}

TEST(CellLook, EveryVerdictHasItsOwnSymbolAndColour) {
    const struct {
        int right;
        int asked;
        Mastery expected;
    } cases[] = {{0, 0, Mastery::NotAsked},
                 {5, 5, Mastery::Known},
                 {1, 2, Mastery::Shaky},
                 {3, 5, Mastery::Shaky},
                 {2, 5, Mastery::Missed},
                 {0, 1, Mastery::Missed},
                 {2147483647, 2147483647, Mastery::Known},
                 {1073741824, 2147483647, Mastery::Shaky}};
    for (const auto& row : cases) {
        EXPECT_EQ(mastery(row.right, row.asked), row.expected) << row.right << "/" << row.asked;
    }
    const Mastery all[] = {Mastery::NotAsked, Mastery::Known, Mastery::Shaky, Mastery::Missed};
    for (const Mastery a : all) {
        for (const Mastery b : all) {
            if (a != b) {
                EXPECT_NE(masterySymbol(a), masterySymbol(b));
                EXPECT_NE(masteryColour(a), masteryColour(b));
            }
        }
    }
}

TEST(ChartLayout, SessionsAndSharesOnThePlot) {
    const ChartLayout layout = chartLayout(QRectF(0, 0, 500, 300), QMarginsF(50, 20, 10, 30), 5);
    EXPECT_EQ(layout.plot, QRectF(50, 20, 440, 250));
    const struct {
        int session;
        double percent;
        QPointF expected;
    } cases[] = {{0, 0, {50, 270}},
                 {4, 100, {490, 20}},
                 {2, 50, {270, 145}},
                 {1, 150, {160, 20}},
                 {3, -10, {380, 270}}};
    for (const auto& row : cases) {
        EXPECT_EQ(QPointF(layout.x(row.session), layout.y(row.percent)), row.expected)
            << row.session;
    }
    EXPECT_EQ(chartLayout(QRectF(0, 0, 500, 300), {}, 1).x(0), 250) << "one session in the middle";
    const ChartLayout tiny = chartLayout(QRectF(0, 0, 20, 10), QMarginsF(50, 20, 10, 30), 3);
    EXPECT_GE(tiny.plot.width(), 0);
    EXPECT_GE(tiny.plot.height(), 0);
}

// A narrow chart, as on a small or scaled screen: the legend's five names go to more rows
// rather than past the chart's edge.
TEST(ProgressChart, DrawsNothingOutsideItsArea) {
    ChartData data{{QStringLiteral("03-01"), QStringLiteral("03-09")}, {}};
    for (const char* name : {"wszystkie", "dodawanie", "odejmowanie", "mnożenie", "dzielenie"}) {
        data.series.push_back({QString::fromUtf8(name), {50.0, 75.0}});
    }
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int width = 220;
    {
        QPainter painter(&image);
        drawProgressChart(painter, QRectF(0, 0, width, 300), data);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = width + 1; x < image.width(); ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << "drawn at " << x << ", " << y;
        }
    }
}

} // namespace

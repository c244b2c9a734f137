// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"
#include "reading/class_table.h"
#include "reading/export.h"
#include "reading/fact_grids.h"
#include "reading/progress.h"
#include "tests/reading/class_fixture.h"

#include <sstream>

using namespace reading;

namespace {

using TableTest = ClassFolder;

std::vector<std::string> linesOf(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos;
         start = at + end.size()) {
        lines.push_back(text.substr(start, at - start));
    }
    return lines;
}

} // namespace

TEST_F(TableTest, SumsEachChildsSessions) {
    const Reading reading = readPaths({folder});
    ASSERT_EQ(reading.skipped(), 0u);
    const ClassTable table = classTable(reading);
    ASSERT_EQ(table.rows.size(), 3u);
    const ChildRow& ania = table.rows[1];
    EXPECT_EQ(ania.child, "Ania");
    EXPECT_EQ(ania.sessions, 2);
    EXPECT_EQ(isoDate(ania.lastDate), "2026-03-09");
    EXPECT_EQ(ania.questions.asked, 8);
    EXPECT_EQ(ania.questions.right, 5);
    EXPECT_EQ(ania.lastScore, 50.0);
    EXPECT_EQ(ania.averageScore, 62.5);
    EXPECT_EQ(ania.change, -25.0);
    const std::array<std::pair<int, int>, 4> perOperation{{{1, 1}, {1, 2}, {2, 4}, {1, 1}}};
    for (std::size_t op = 0; op < 4; ++op) {
        EXPECT_EQ(ania.perOperation[op].right, perOperation[op].first) << op;
        EXPECT_EQ(ania.perOperation[op].asked, perOperation[op].second) << op;
    }
    ASSERT_EQ(ania.mostMissed.size(), 2u);
    EXPECT_EQ(factText(ania.mostMissed[0].fact), "7 × 8");
    EXPECT_EQ(factText(ania.mostMissed[1].fact), "13 − 5");

    const ChildRow& bartek = table.rows[2];
    EXPECT_EQ(bartek.lastDateFrom, Source::FileTime);
    EXPECT_EQ(isoDate(bartek.lastDate), "2026-03-05");
    EXPECT_FALSE(bartek.change);
}

TEST_F(ReportFolder, NamesNoUnanswerableFactAmongTheMostMissed) {
    const std::vector<std::string> history{
        drill::historyLine(" 5", '-', " 5", "", drill::verdictWrong),
        drill::historyLine(" 5", '-', " 5", "", drill::verdictWrong),
        drill::historyLine(" 7", '*', " 8", "54", drill::verdictWrong),
    };
    write("Ania.txt", report::cp1250Text(report::reportLines(3, 0, history, ",")));
    const ChildRow row = classTable(readPaths({folder})).rows.at(0);
    ASSERT_EQ(row.mostMissed.size(), 1u);
    EXPECT_EQ(factText(row.mostMissed[0].fact), "7 × 8");
    EXPECT_EQ(row.perOperation[1].asked, 2); // still asked and counted
}

TEST_F(TableTest, PrintsTheTableForATerminal) {
    EXPECT_EQ(linesOf(tableText(classTable(readPaths({folder})))),
              (std::vector<std::string>{
                  "Uczeń   Sesje  Ostatnia     Pytania  Dobrze   Wynik  Średnio  Zmiana       +  "
                  "    −       ×       :  Najczęściej mylone",
                  "=2+3        1  2026-03-02         1       1  100,0%   100,0%       –       –  "
                  "    –  100,0%       –  –",
                  "Ania        2  2026-03-09         8       5   50,0%    62,5%   −25,0  100,0%  "
                  "50,0%   50,0%  100,0%  7 × 8, 13 − 5",
                  "Bartek      1  2026-03-05*        2       1   50,0%    50,0%       –  100,0%  "
                  "    –    0,0%       –  7 × 8",
                  "* data z czasu zapisu pliku, nie z jego nazwy",
              }));
}

TEST_F(TableTest, GridsHoldEachFactWhereATeacherLooks) {
    const Reading reading = readPaths({folder});
    const FactGrids grids = factGrids(reading, std::nullopt);

    const FactCell& sevenEights = grids.multiplication.cells[6][7];
    EXPECT_EQ(factText(sevenEights.fact), "7 × 8");
    EXPECT_EQ(sevenEights.tally.asked, 4);
    EXPECT_EQ(sevenEights.tally.right, 1);
    EXPECT_EQ(sevenEights.childrenAsked, 2);
    EXPECT_EQ(sevenEights.childrenMissed, 2);
    EXPECT_EQ(cellWords(sevenEights), "7 razy 8: 1 dobrze z 4, błędne odpowiedzi: 54 (2 razy), 55");
    EXPECT_EQ(grids.multiplication.rowTotals[6].asked, 4);
    EXPECT_EQ(grids.multiplication.columnTotals[7].asked, 4);
    EXPECT_EQ(grids.multiplication.total.asked, 6);
    EXPECT_EQ(cellWords(grids.multiplication.cells[0][0]), "1 razy 1: nie było pytane");

    // By divisor and quotient: 56 : 8 is row 8, column 7.
    EXPECT_EQ(factText(grids.division.cells[7][6].fact), "56 : 8");
    EXPECT_EQ(grids.division.cells[7][6].tally.right, 1);

    const FactGroup& teens = grids.subtraction.groups[1][1];
    EXPECT_EQ(grids.subtraction.rowNames[1], "11–20");
    ASSERT_EQ(teens.facts.size(), 1u);
    EXPECT_EQ(factText(teens.facts[0].fact), "13 − 5");
    EXPECT_EQ(teens.childrenMissed, 1);
    EXPECT_EQ(grids.addition.groups[4][0].tally.asked, 1); // 12 + 34 = 46, no ten crossed
    EXPECT_EQ(grids.addition.groups[0][0].tally.asked, 1); // 8 + 2 reaches ten

    const FactGrids bartek = factGrids(reading, std::string("bartek"));
    EXPECT_EQ(bartek.multiplication.cells[6][7].tally.asked, 1);
    EXPECT_EQ(bartek.division.total.asked, 0);
}

TEST(CrossingTen, IsWhatTheUnitsCarryOrBorrowPastAWholeTen) {
    const struct {
        Fact fact;
        bool crosses;
    } cases[] = {
        {{Operation::Addition, 6, 5}, true},        {{Operation::Addition, 8, 2}, false},
        {{Operation::Addition, 17, 13}, false},     {{Operation::Addition, 17, 14}, true},
        {{Operation::Addition, 99, 1}, false},      {{Operation::Addition, 40, 30}, false},
        {{Operation::Subtraction, 13, 5}, true},    {{Operation::Subtraction, 20, 3}, false},
        {{Operation::Subtraction, 12, 2}, false},   {{Operation::Subtraction, 41, 38}, true},
        {{Operation::Multiplication, 7, 8}, false}, {{Operation::Division, 56, 8}, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(crossesTen(each.fact), each.crosses) << factText(each.fact);
    }
}

TEST_F(TableTest, FollowsAChildSessionBySession) {
    const Reading reading = readPaths({folder});
    const auto points = progress(reading, "ania");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(isoDate(points[0].date), "2026-03-02");
    EXPECT_EQ(points[0].all.right, 3);
    EXPECT_EQ(points[1].perOperation[1].asked, 2);
    EXPECT_EQ(points[1].perOperation[1].right, 1);
    EXPECT_TRUE(progress(reading, "nikt").empty());
}

TEST_F(TableTest, WritesACsvAPolishSpreadsheetTakesAsNumbers) {
    const std::string csv = csvText(readPaths({folder}));
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    const auto rows = linesOf(csv.substr(3), "\r\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);
    EXPECT_EQ(rows[0], "Uczeń;Sesje;Ostatnia sesja;Data wzięta z;Pytania;Dobrze;Wynik ostatniej "
                       "sesji;Wynik średni;Zmiana (punkty procentowe);Dobrze: dodawanie;Dobrze: "
                       "odejmowanie;Dobrze: mnożenie;Dobrze: dzielenie;Najczęściej mylone");
    EXPECT_EQ(rows[1], "'=2+3;1;2026-03-02;nazwa pliku;1;1;100,0%;100,0%;;;;100,0%;;");
    EXPECT_EQ(rows[2], "Ania;2;2026-03-09;nazwa pliku;8;5;50,0%;62,5%;-25,0;100,0%;50,0%;50,0%;"
                       "100,0%;7 × 8, 13 − 5");
    EXPECT_EQ(rows[3],
              "Bartek;1;2026-03-05;czas zapisu pliku;2;1;50,0%;50,0%;;100,0%;;0,0%;;7 × 8");
}

TEST_F(TableTest, ExportsThroughTheSafeWriter) {
    const Reading reading = readPaths({folder});
    const std::string csv = folder + "/klasa.csv";
    const std::string xlsx = folder + "/klasa.xlsx";
    exportCsv(csv, reading);
    exportXlsx(xlsx, reading);
    std::ifstream in(xlsx, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(bytes.starts_with("PK\3\4"));
    EXPECT_THROW(exportCsv(folder + "/nie-ma/klasa.csv", reading), files::FileError);
    EXPECT_THROW(exportXlsx(folder + "/nie-ma/klasa.xlsx", reading), files::FileError);
    // Nothing but the two exports came of it.
    std::size_t exports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        exports += entry.path().extension() == ".csv" || entry.path().extension() == ".xlsx";
    }
    EXPECT_EQ(exports, 2u);
}

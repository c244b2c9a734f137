// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/sheets.h"

#include "reading/class_table.h"
#include "reading/fact_grids.h"
#include "reading/text_lines.h"

#include <array>
#include <string_view>

namespace reading {

namespace {

Cell share(const Tally& tally) {
    if (tally.asked == 0) {
        return std::monostate{};
    }
    return Share{static_cast<double>(tally.right) / static_cast<double>(tally.asked)};
}

Cell percentPoints(const std::optional<double>& value) {
    return value ? Cell{Points{*value}} : Cell{std::monostate{}};
}

Cell shareOfPercent(const std::optional<double>& value) {
    return value ? Cell{Share{*value / 100.0}} : Cell{std::monostate{}};
}

std::string counts(const Tally& tally) {
    return tally.asked == 0 ? std::string()
                            : std::to_string(tally.right) + "/" + std::to_string(tally.asked);
}

std::string wrongAnswersText(const FactCell& cell) {
    std::string text;
    for (const auto& wrong : cell.wrongAnswers) {
        text += (text.empty() ? "" : ", ") + (wrong.answer.empty() ? "brak" : wrong.answer);
        if (wrong.times > 1) {
            text += " (" + std::to_string(wrong.times) + "×)";
        }
    }
    return text;
}

Row factHeading() {
    return {std::string("Działanie"),        std::string("Pytano"),
            std::string("Dobrze"),           std::string("Odsetek dobrych"),
            std::string("Dzieci pytanych"),  std::string("Dzieci, które się pomyliły"),
            std::string("Błędne odpowiedzi")};
}

Row factRow(const FactCell& cell) {
    return {factText(cell.fact),
            cell.tally.asked,
            cell.tally.right,
            share(cell.tally),
            std::int64_t{cell.childrenAsked},
            std::int64_t{cell.childrenMissed},
            wrongAnswersText(cell)};
}

// A product or quotient is listed where it was asked; a group lists the facts asked in it.
void addFactRows(Sheet& sheet, const FactCell& cell) {
    if (cell.tally.asked > 0) {
        sheet.rows.push_back(factRow(cell));
    }
}

void addFactRows(Sheet& sheet, const FactGroup& group) {
    for (const auto& cell : group.facts) {
        sheet.rows.push_back(factRow(cell));
    }
}

// A grid of "dobrze/pytano" under its heading, with a column and a row of totals, then a row per
// fact below it. The cells are the grid's rows of fact cells or of groups.
template <class Grid, class Cells>
Sheet gridSheet(const std::string& name, const Grid& grid, const Cells& cells, Row heading,
                const Row& rowNames) {
    Sheet sheet{name, {}};
    heading.emplace_back(std::string("Razem"));
    sheet.rows.push_back(std::move(heading));
    for (std::size_t r = 0; r < cells.size(); ++r) {
        Row row{rowNames[r]};
        for (const auto& cell : cells[r]) {
            row.emplace_back(counts(cell.tally));
        }
        row.emplace_back(counts(grid.rowTotals[r]));
        sheet.rows.push_back(std::move(row));
    }
    Row totals{std::string("Razem")};
    for (const auto& tally : grid.columnTotals) {
        totals.emplace_back(counts(tally));
    }
    totals.emplace_back(counts(grid.total));
    sheet.rows.push_back(std::move(totals));
    sheet.rows.emplace_back();
    sheet.rows.push_back(factHeading());
    for (const auto& row : cells) {
        for (const auto& cell : row) {
            addFactRows(sheet, cell);
        }
    }
    return sheet;
}

Sheet timesSheet(const std::string& name, const TimesGrid& grid, const std::string& rowName,
                 const std::string& columnName) {
    Row heading{rowName + " \\ " + columnName};
    Row factors;
    for (std::int64_t n = 1; n <= 9; ++n) {
        heading.emplace_back(n);
        factors.emplace_back(n);
    }
    return gridSheet(name, grid, grid.cells, std::move(heading), factors);
}

Sheet tensSheet(const std::string& name, const TensGrid& grid) {
    Row heading{std::string("Zakres")};
    heading.insert(heading.end(), grid.columnNames.begin(), grid.columnNames.end());
    return gridSheet(name, grid, grid.groups, std::move(heading),
                     Row(grid.rowNames.begin(), grid.rowNames.end()));
}

} // namespace

Sheet classSheet(const Reading& reading) {
    Sheet sheet{"Klasa", {}};
    sheet.rows.push_back({std::string("Uczeń"), std::string("Sesje"), std::string("Ostatnia sesja"),
                          std::string("Data wzięta z"), std::string("Pytania"),
                          std::string("Dobrze"), std::string("Wynik ostatniej sesji"),
                          std::string("Wynik średni"), std::string("Zmiana (punkty procentowe)"),
                          std::string("Dobrze: dodawanie"), std::string("Dobrze: odejmowanie"),
                          std::string("Dobrze: mnożenie"), std::string("Dobrze: dzielenie"),
                          std::string("Najczęściej mylone")});
    for (const auto& child : classTable(reading).rows) {
        Row row{child.child,
                std::int64_t{child.sessions},
                child.lastDate,
                sourceText(child.lastDateFrom),
                child.questions.asked,
                child.questions.right,
                shareOfPercent(child.lastScore),
                shareOfPercent(child.averageScore),
                percentPoints(child.change)};
        for (const auto& tally : child.perOperation) {
            row.push_back(share(tally));
        }
        std::string missed;
        for (const auto& fact : child.mostMissed) {
            missed += (missed.empty() ? "" : ", ") + factText(fact.fact);
        }
        row.emplace_back(missed);
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

std::vector<Sheet> gridSheets(const Reading& reading) {
    const FactGrids grids = factGrids(reading, std::nullopt);
    return {tensSheet("Dodawanie", grids.addition), tensSheet("Odejmowanie", grids.subtraction),
            timesSheet("Mnożenie", grids.multiplication, "czynnik", "czynnik"),
            timesSheet("Dzielenie", grids.division, "dzielnik", "iloraz")};
}

Row linesHeading() {
    return {std::string("Plik"),   std::string("Uczeń"),     std::string("Data"),
            std::string("Wiersz"), std::string("Działanie"), std::string("Pierwsza"),
            std::string("Znak"),   std::string("Druga"),     std::string("Odpowiedź"),
            std::string("Dobrze")};
}

void forEachLine(const Reading& reading, const std::function<void(const Row&)>& each) {
    static constexpr std::array<std::string_view, operationCount> shownSigns{"+", "−", "×", ":"};
    Row row;
    for (const auto& file : reading.files) {
        if (!countsAsSession(file)) {
            continue;
        }
        const std::string path = validUtf8(file.path);
        for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
            const Question& q = file.questions[i];
            Cell answer = std::monostate{};
            // A spreadsheet keeps 15 digits of a number: a longer answer stays the text typed.
            if (!q.answer.empty() && q.answer.size() <= 15 &&
                q.answer.find_first_not_of("0123456789") == std::string::npos) {
                answer = static_cast<std::int64_t>(std::stoll(q.answer));
            } else if (!q.answer.empty()) {
                answer = q.answer;
            }
            row = {path,
                   file.child,
                   file.date,
                   std::int64_t{q.line},
                   factText({q.operation, q.first, q.second}),
                   std::int64_t{q.first},
                   std::string(shownSigns[static_cast<std::size_t>(q.operation)]),
                   std::int64_t{q.second},
                   answer,
                   std::string(q.right ? "tak" : "nie")};
            each(row);
        }
    }
}

} // namespace reading

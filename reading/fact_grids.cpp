// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/fact_grids.h"

#include <algorithm>
#include <map>
#include <set>

namespace reading {

namespace {

struct Asked {
    Tally tally;
    std::map<std::string, std::int64_t> wrongAnswers;
    int childrenAsked = 0;
    int childrenMissed = 0;
};
using Facts = std::map<Fact, Asked>;

// Every fact asked in the child's sessions, or the class's, with the children that missed it.
Facts factsOf(const Reading& reading, const std::optional<std::string>& childKey) {
    std::map<std::string, Facts> byChild;
    for (const auto& file : reading.files) {
        if (!countsAsSession(file) || (childKey && file.childKey != *childKey)) {
            continue;
        }
        Facts& facts = byChild[file.childKey];
        for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
            const Question& q = file.questions[i];
            Asked& asked = facts[{q.operation, q.first, q.second}];
            ++asked.tally.asked;
            if (q.right) {
                ++asked.tally.right;
            } else {
                ++asked.wrongAnswers[q.answer];
            }
        }
    }
    Facts all;
    for (const auto& [child, facts] : byChild) {
        for (const auto& [fact, asked] : facts) {
            Asked& sum = all[fact];
            sum.tally.asked += asked.tally.asked;
            sum.tally.right += asked.tally.right;
            for (const auto& [answer, times] : asked.wrongAnswers) {
                sum.wrongAnswers[answer] += times;
            }
            ++sum.childrenAsked;
            sum.childrenMissed += asked.tally.asked > asked.tally.right ? 1 : 0;
        }
    }
    return all;
}

FactCell cellOf(const Fact& fact, const Asked* asked) {
    FactCell cell;
    cell.fact = fact;
    if (!asked) {
        return cell;
    }
    cell.tally = asked->tally;
    cell.childrenAsked = asked->childrenAsked;
    cell.childrenMissed = asked->childrenMissed;
    for (const auto& [answer, times] : asked->wrongAnswers) {
        cell.wrongAnswers.push_back({answer, times});
    }
    std::stable_sort(cell.wrongAnswers.begin(), cell.wrongAnswers.end(),
                     [](const WrongAnswer& a, const WrongAnswer& b) { return a.times > b.times; });
    return cell;
}

void add(Tally& to, const Tally& tally) {
    to.asked += tally.asked;
    to.right += tally.right;
}

TimesGrid timesGrid(Operation operation, const Facts& facts) {
    TimesGrid grid;
    grid.operation = operation;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            // Division by divisor (row) and quotient (column).
            const Fact fact = operation == Operation::Multiplication
                                  ? Fact{operation, row, column}
                                  : Fact{operation, row * column, row};
            const auto found = facts.find(fact);
            FactCell& cell =
                grid.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            cell = cellOf(fact, found == facts.end() ? nullptr : &found->second);
            add(grid.rowTotals[static_cast<std::size_t>(row - 1)], cell.tally);
            add(grid.columnTotals[static_cast<std::size_t>(column - 1)], cell.tally);
            add(grid.total, cell.tally);
        }
    }
    return grid;
}

// The ten a number lies in: "do 10" for 1 to 10, "11–20" for 11 to 20, and so on.
std::size_t tenOf(std::int32_t n) {
    return static_cast<std::size_t>(std::clamp((n - 1) / 10, 0, 9));
}

TensGrid tensGrid(Operation operation, const Facts& facts, const Reading& reading,
                  const std::optional<std::string>& childKey) {
    TensGrid grid;
    grid.operation = operation;
    grid.columnNames = {"bez przekroczenia progu", "z przekroczeniem progu"};
    for (std::size_t row = 0; row < TensGrid::rowCount; ++row) {
        grid.rowNames[row] =
            row == 0
                ? "do 10"
                : std::to_string(row * 10 + 1) + "–" +
                      std::to_string(
                          row == 9 && operation == Operation::Subtraction ? 99 : (row + 1) * 10);
    }
    const auto place = [operation](const Fact& fact) {
        const std::int32_t ranged =
            operation == Operation::Addition ? fact.first + fact.second : fact.first;
        return std::pair{tenOf(ranged), crossesTen(fact) ? std::size_t{1} : std::size_t{0}};
    };
    for (const auto& [fact, asked] : facts) {
        if (fact.operation != operation) {
            continue;
        }
        const auto [row, column] = place(fact);
        FactGroup& group = grid.groups[row][column];
        group.facts.push_back(cellOf(fact, &asked));
        add(group.tally, asked.tally);
        add(grid.rowTotals[row], asked.tally);
        add(grid.columnTotals[column], asked.tally);
        add(grid.total, asked.tally);
    }
    // A child who missed any fact of a group missed the group.
    std::map<std::string, std::set<std::pair<std::size_t, std::size_t>>> missedBy;
    for (const auto& file : reading.files) {
        if (!countsAsSession(file) || (childKey && file.childKey != *childKey)) {
            continue;
        }
        for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
            const Question& q = file.questions[i];
            if (q.operation == operation && !q.right) {
                missedBy[file.childKey].insert(place({q.operation, q.first, q.second}));
            }
        }
    }
    for (const auto& [child, groups] : missedBy) {
        for (const auto& [row, column] : groups) {
            ++grid.groups[row][column].childrenMissed;
        }
    }
    return grid;
}

} // namespace

bool crossesTen(const Fact& fact) {
    const std::int32_t a = fact.first % 10;
    const std::int32_t b = fact.second % 10;
    switch (fact.operation) {
    case Operation::Addition:
        // Reaching a whole ten (8 + 2, 17 + 13) does not cross it.
        return a + b > 10;
    case Operation::Subtraction:
        // Nor does leaving one (20 − 3 starts on it); 13 − 5 does.
        return a != 0 && a < b;
    default:
        return false;
    }
}

FactGrids factGrids(const Reading& reading, const std::optional<std::string>& childKey) {
    const Facts facts = factsOf(reading, childKey);
    return {tensGrid(Operation::Addition, facts, reading, childKey),
            tensGrid(Operation::Subtraction, facts, reading, childKey),
            timesGrid(Operation::Multiplication, facts), timesGrid(Operation::Division, facts)};
}

std::string cellWords(const FactCell& cell) {
    static constexpr std::array<std::string_view, operationCount> names{"dodać", "odjąć", "razy",
                                                                        "przez"};
    std::string words = std::to_string(cell.fact.first) + " " +
                        std::string(names[static_cast<std::size_t>(cell.fact.operation)]) + " " +
                        std::to_string(cell.fact.second) + ": ";
    if (cell.tally.asked == 0) {
        return words + "nie było pytane";
    }
    words += std::to_string(cell.tally.right) + " dobrze z " + std::to_string(cell.tally.asked);
    if (!cell.wrongAnswers.empty()) {
        words += ", błędne odpowiedzi: ";
        for (std::size_t i = 0; i < cell.wrongAnswers.size(); ++i) {
            const auto& wrong = cell.wrongAnswers[i];
            words += (i > 0 ? ", " : "") +
                     (wrong.answer.empty() ? std::string("brak odpowiedzi") : wrong.answer);
            if (wrong.times > 1) {
                words += " (" + std::to_string(wrong.times) + " razy)";
            }
        }
    }
    return words;
}

} // namespace reading

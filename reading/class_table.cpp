// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/class_table.h"

#include "reading/polish.h"

#include <algorithm>
#include <map>

namespace reading {

namespace {

// Sessions of one day keep the order the files were met in.
void oldestFirst(const Reading& reading, std::vector<std::size_t>& sessions) {
    std::stable_sort(sessions.begin(), sessions.end(), [&](std::size_t a, std::size_t b) {
        return reading.files[a].date < reading.files[b].date;
    });
}

std::optional<double> sessionScore(const ReportFile& file) {
    Tally tally;
    for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
        ++tally.asked;
        tally.right += file.questions[i].right ? 1 : 0;
    }
    return tally.percent();
}

std::string percentText(const std::optional<double>& value) {
    return value ? polish::decimalComma(*value) + "%" : "–";
}

std::string changeText(const std::optional<double>& value) {
    if (!value) {
        return "–";
    }
    const std::string text = polish::decimalComma(*value);
    if (text.find_first_not_of("0,") == std::string::npos) {
        return "0,0";
    }
    return *value > 0 ? "+" + text : "−" + text.substr(1);
}

std::size_t shownWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

} // namespace

std::optional<double> Tally::percent() const {
    if (asked == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(right) / static_cast<double>(asked);
}

std::string factText(const Fact& fact) {
    static constexpr std::array<std::string_view, operationCount> signs{"+", "−", "×", ":"};
    return std::to_string(fact.first) + " " +
           std::string(signs[static_cast<std::size_t>(fact.operation)]) + " " +
           std::to_string(fact.second);
}

bool countsAsSession(const ReportFile& file) {
    if (file.status == Status::Skipped) {
        return false;
    }
    return std::none_of(file.remarks.begin(), file.remarks.end(),
                        [](const Remark& r) { return r.kind == RemarkKind::Duplicate; });
}

std::vector<std::size_t> sessionsOf(const Reading& reading, const std::string& childKey) {
    std::vector<std::size_t> sessions;
    for (std::size_t i = 0; i < reading.files.size(); ++i) {
        if (countsAsSession(reading.files[i]) && reading.files[i].childKey == childKey) {
            sessions.push_back(i);
        }
    }
    oldestFirst(reading, sessions);
    return sessions;
}

ClassTable classTable(const Reading& reading) {
    std::map<std::string, std::vector<std::size_t>> byChild;
    for (std::size_t i = 0; i < reading.files.size(); ++i) {
        if (countsAsSession(reading.files[i])) {
            byChild[reading.files[i].childKey].push_back(i);
        }
    }
    ClassTable table;
    for (auto& [key, files] : byChild) {
        oldestFirst(reading, files);
        ChildRow row;
        const ReportFile& last = reading.files[files.back()];
        row.child = last.child;
        row.childKey = key;
        row.sessions = static_cast<int>(files.size());
        row.lastDate = last.date;
        row.lastDateFrom = last.dateFrom;
        row.files = files;
        std::map<Fact, Tally> facts;
        double scoreSum = 0;
        int scored = 0;
        std::vector<std::optional<double>> scores;
        for (const std::size_t index : files) {
            const ReportFile& file = reading.files[index];
            for (std::size_t i = file.firstCounted(); i < file.questions.size(); ++i) {
                const Question& q = file.questions[i];
                const auto operation = static_cast<std::size_t>(q.operation);
                for (Tally* tally : {&row.questions, &row.perOperation[operation],
                                     &facts[{q.operation, q.first, q.second}]}) {
                    ++tally->asked;
                    tally->right += q.right ? 1 : 0;
                }
            }
            scores.push_back(sessionScore(file));
            if (scores.back()) {
                scoreSum += *scores.back();
                ++scored;
            }
        }
        row.lastScore = scores.back();
        if (scored > 0) {
            row.averageScore = scoreSum / scored;
        }
        if (scores.size() >= 2 && scores.back() && scores[scores.size() - 2]) {
            row.change = *scores.back() - *scores[scores.size() - 2];
        }
        for (const auto& [fact, tally] : facts) {
            // The keypad cannot begin an answer with 0, so a − a is never answered right: it
            // is no fact the child can learn.
            const bool unanswerable =
                fact.operation == Operation::Subtraction && fact.first == fact.second;
            if (tally.asked > tally.right && !unanswerable) {
                row.mostMissed.push_back({fact, tally});
            }
        }
        // Most missed first; of two missed as often, the one more often asked is the surer.
        std::stable_sort(row.mostMissed.begin(), row.mostMissed.end(),
                         [](const MissedFact& a, const MissedFact& b) {
                             const auto missedA = a.tally.asked - a.tally.right;
                             const auto missedB = b.tally.asked - b.tally.right;
                             return missedA != missedB ? missedA > missedB
                                                       : a.tally.asked > b.tally.asked;
                         });
        if (row.mostMissed.size() > 3) {
            row.mostMissed.resize(3);
        }
        table.rows.push_back(std::move(row));
    }
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const ChildRow& a, const ChildRow& b) {
                         return polish::alphabeticallyBefore(a.child, b.child);
                     });
    return table;
}

std::string tableText(const ClassTable& table) {
    std::vector<std::vector<std::string>> cells{{"Uczeń", "Sesje", "Ostatnia", "Pytania", "Dobrze",
                                                 "Wynik", "Średnio", "Zmiana", "+", "−", "×", ":",
                                                 "Najczęściej mylone"}};
    bool fileTime = false;
    for (const auto& row : table.rows) {
        std::vector<std::string> line{row.child,
                                      std::to_string(row.sessions),
                                      isoDate(row.lastDate) +
                                          (row.lastDateFrom == Source::FileTime ? "*" : ""),
                                      std::to_string(row.questions.asked),
                                      std::to_string(row.questions.right),
                                      percentText(row.lastScore),
                                      percentText(row.averageScore),
                                      changeText(row.change)};
        fileTime = fileTime || row.lastDateFrom == Source::FileTime;
        for (const auto& tally : row.perOperation) {
            line.push_back(percentText(tally.percent()));
        }
        std::string missed;
        for (const auto& fact : row.mostMissed) {
            missed += (missed.empty() ? "" : ", ") + factText(fact.fact);
        }
        line.push_back(missed.empty() ? "–" : missed);
        cells.push_back(std::move(line));
    }
    std::vector<std::size_t> widths(cells[0].size(), 0);
    for (const auto& line : cells) {
        for (std::size_t c = 0; c < line.size(); ++c) {
            widths[c] = std::max(widths[c], shownWidth(line[c]));
        }
    }
    std::string text;
    for (const auto& line : cells) {
        std::string out;
        for (std::size_t c = 0; c < line.size(); ++c) {
            const std::string pad(widths[c] - shownWidth(line[c]), ' ');
            const bool left = c == 0 || c == 2 || c + 1 == line.size();
            if (c > 0) {
                out += "  ";
            }
            out += left ? line[c] + (c + 1 == line.size() ? "" : pad) : pad + line[c];
        }
        text += out + "\n";
    }
    if (fileTime) {
        text += "* data z czasu zapisu pliku, nie z jego nazwy\n";
    }
    return text;
}

} // namespace reading

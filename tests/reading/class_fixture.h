// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "report/cp1250_text.h"
#include "report/report_lines.h"
#include "tests/reading/report_fixture.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

// A small class whose every figure can be counted by hand: Ania's two sessions, Bartek's one with
// no date in its name, and a child whose name a spreadsheet would take for a formula.
class ClassFolder : public ReportFolder {
  protected:
    ClassFolder() {
        save("Ania_2026-03-02.txt", {q(" 7", '*', " 8", "56"), q(" 7", '*', " 8", "54"),
                                     q("12", '+', "34", "46"), q("56", ':', " 8", " 7")});
        save("Ania_2026-03-09.txt", {q(" 7", '*', " 8", "54"), q(" 6", '*', " 9", "54"),
                                     q("13", '-', " 5", " 8"), q("13", '-', " 5", " 7")});
        const std::string bartek =
            save("Bartek.txt", {q(" 7", '*', " 8", "55"), q(" 8", '+', " 2", "10")});
        // 2026-03-05 at noon, wherever the test runs.
        std::tm noon{};
        noon.tm_year = 126;
        noon.tm_mon = 2;
        noon.tm_mday = 5;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const timespec times[2] = {{std::mktime(&noon), 0}, {std::mktime(&noon), 0}};
        utimensat(AT_FDCWD, bartek.c_str(), times, 0);
        save("=2+3 2026-03-02.txt", {q(" 9", '*', " 9", "81")});
    }

    // A history line judged as the drill judges it.
    static std::string q(const std::string& a, char sign, const std::string& b,
                         const std::string& answer) {
        const int x = std::stoi(a);
        const int y = std::stoi(b);
        const int right = sign == '+' ? x + y : sign == '-' ? x - y : sign == '*' ? x * y : x / y;
        return drill::historyLine(a, sign, b, answer,
                                  std::stoi(answer) == right ? drill::verdictRight
                                                             : drill::verdictWrong);
    }

    std::string save(const std::string& name, const std::vector<std::string>& history) {
        std::int32_t right = 0;
        for (const auto& line : history) {
            right += line.ends_with(drill::verdictRight) ? 1 : 0;
        }
        return write(name, report::cp1250Text(report::reportLines(
                               static_cast<std::int32_t>(history.size()), right, history, ",")));
    }
};

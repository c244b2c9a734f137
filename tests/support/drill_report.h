// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "report/cp1250_text.h"
#include "report/report_lines.h"
#include "tests/support/known_answers.h"
#include "tests/support/null_screen.h"
#include "tests/support/space_wrapping.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace support {

// A report made as a child makes one: the drill's own handlers driven without a window, then the
// report's own lines and Windows-1250 text, so that test reports cannot drift from the real ones.
class DrillReport {
  public:
    using Answerer = std::function<std::string(const drill::Drill&)>;

    explicit DrillReport(
        std::uint32_t seed = 1,
        Answerer answer = [](const drill::Drill& model) { return knownAnswer(model); })
        : answer_(std::move(answer)) {
        drill.FormCreate();
        drill.random.seed(seed);
    }

    void start() { drill.BStartClick(); }
    void type(const std::string& keys) {
        for (const char key : keys) {
            drill.FormKeyPress(static_cast<char32_t>(key));
        }
    }
    void enter() { drill.FormKeyPress(U'\r'); }
    void answerRight() {
        type(rightAnswer());
        enter();
    }
    // A wrong answer that the keypad can give: one more than the right one.
    void answerWrong() {
        type(std::to_string(std::stoi(rightAnswer()) + 1));
        enter();
    }
    void timeOut() {
        const std::int32_t question = drill.pyt;
        while (drill.pyt == question && drill.Timer.enabled()) {
            drill.TimerTimer();
        }
    }
    void pause() {
        if (drill.Timer.enabled()) {
            pausedAnswer_ = answer_(drill);
        }
        drill.BpauzaClick();
    }
    // Types into the history box by hand, as the paused window allows.
    void typeIntoHistory(const std::string& line) { drill.Memo1.append(line); }

    // The history as a box 27 characters wide shows it, so that a long answer wraps.
    std::vector<std::string> lines(const std::string& decimalSeparator = ",") const {
        return report::reportLines(drill.pyt, drill.odpok,
                                   linesBrokenAtSpaces(drill.Memo1.paragraphs(), 27),
                                   decimalSeparator);
    }
    std::string windows1250() const { return report::cp1250Text(lines()); }

    NullScreen screen;
    drill::Drill drill{screen};

  private:
    // Paused, the operands are blank, but Enter still judges the question broken off.
    std::string rightAnswer() const {
        return drill.EA.text().empty() ? pausedAnswer_ : answer_(drill);
    }

    Answerer answer_;
    std::string pausedAnswer_;
};

} // namespace support

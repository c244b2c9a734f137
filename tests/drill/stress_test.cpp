// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of everything a user can do to the drill, checking its invariants after
// every event. A failure names the seed and the shortest failing prefix, to replay it.

#include "drill/drill.h"
#include "drill/error.h"
#include "drill/int32.h"
#include "tests/support/drill_invariants.h"
#include "tests/support/null_screen.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

// Texts for the time limit box: plain numbers, signs with and without digits, a hexadecimal form,
// a decimal comma, both ends of the 32-bit range and a value beyond it. Some may make the drill
// throw a ConvertError, which step() accepts.
const char* const limitTexts[] = {
    "",  "1",  "2",  "5",   "20", "30",  "31",  "0",          "-1",          "-",
    "+", "+3", "99", "$1E", "x",  "1,5", "abc", "2147483647", "-2147483648", "999999999999"};
const char* const historyTexts[] = {"", "edited by hand", "ąę\nźż", "12 + 34 = 46 (OK)\n<pauza>",
                                    "a very long line that wraps over several lines of the box"};

// The result of one event; why is empty when failed is false.
struct Outcome {
    bool failed = false;
    std::string why;
};

class Sequence {
  public:
    explicit Sequence(std::uint32_t seed) : pick_(seed) {
        drill_.FormCreate();
        drill_.random.seed(seed);
        appending_ = drill_.Memo1.listen([this](drill::Change change) {
            if (change == drill::Change::LineAppended) {
                ++appended_;
            }
        });
    }

    // Runs one random event; returns what went wrong, if anything.
    Outcome step(std::ostream& log) {
        const auto appendedBefore = appended_;
        int expectedLines = 0;
        // The two expected errors are accepted only with their known message and then fall through
        // to check(), because the invariants must hold after a refused event too. The handler for
        // std::exception comes last, so that it takes just what the others did not.
        try {
            expectedLines = act(log);
        } catch (const drill::ConvertError& e) {
            if (std::string(e.what()).find("is not a valid integer value") == std::string::npos) {
                return {true, std::string("unexpected conversion message: ") + e.what()};
            }
            // An event that threw must have added no line.
            expectedLines = 0;
        } catch (const drill::RangeError& e) {
            if (std::string(e.what()) != "TProgressBar property out of range") {
                return {true, std::string("unexpected range message: ") + e.what()};
            }
            expectedLines = 0;
        } catch (const std::exception& e) {
            return {true, std::string("unexpected exception: ") + e.what()};
        }
        return check(appended_ - appendedBefore, expectedLines);
    }

  private:
    // Gives 0 to n - 1, so n must be at least 1. The standard leaves the distribution's algorithm
    // to the library, so a seed repeats its events only with the same standard library.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick_); }

    // Performs a user action; returns how many history lines it must append.
    int act(std::ostream& log) {
        auto& d = drill_;
        // Out of ten numbers the countdown has three, the keypad two (8 and 9) and the other
        // actions one each.
        switch (below(10)) {
        case 0:
        case 1:
        case 2: { // the countdown runs on, many ticks for each other action
            const int ticks = below(300);
            log << "tick*" << ticks << ' ';
            int judged = 0;
            for (int i = 0; i < ticks && d.Timer.enabled(); ++i) {
                // The outcome is predicted before TimerTimer() runs, since the tick changes tik. A
                // line is due when the new value is zero or a negative multiple of 100: tik 1
                // gives 0 and counts, tik 101 gives 100 and does not, tik -99 gives -100 and
                // counts.
                const std::int32_t left = drill::int32::sub(d.tik, 1);
                const bool timesOut = left % 100 == 0 && left <= 0;
                d.TimerTimer();
                judged += timesOut;
            }
            return judged;
        }
        case 3: { // a typed character: digits, Backspace, Enter, letters, anything
            // The array must keep as many entries as the bound passed to below().
            static const char32_t keys[] = {U'0', U'1', U'5', U'9', 8, 13, U'a', U' ', U'ł', 27};
            const char32_t key = keys[below(10)];
            log << "key" << static_cast<unsigned>(key) << ' ';
            d.FormKeyPress(key);
            // Enter must add exactly one line, any other key none.
            return key == 13 ? 1 : 0;
        }
        case 4: { // a click on an enabled button of the drill
            drill::Control* buttons[] = {&d.B0,     &d.B3,     &d.B7,    &d.Bksp,
                                         &d.BEnter, &d.BStart, &d.Bpauza};
            auto* button = buttons[below(7)];
            // A disabled button is not clicked, as a user could not click it either; the event
            // then counts as one that does nothing.
            if (!button->enabled()) {
                return 0;
            }
            log << button->name() << ' ';
            if (button == &d.B0) {
                d.B0Click();
            } else if (button == &d.B3) {
                d.B3Click();
            } else if (button == &d.B7) {
                d.B7Click();
            } else if (button == &d.Bksp) {
                d.BkspClick();
            } else if (button == &d.BEnter) {
                d.BEnterClick();
            } else if (button == &d.BStart) {
                d.BStartClick();
            } else {
                d.BpauzaClick();
            }
            // Only the answer and the pause write to the history; starting and typing digits do
            // not.
            return button == &d.BEnter || button == &d.Bpauza ? 1 : 0;
        }
        case 5: { // ticking or unticking an operation
            drill::TCheckBox* boxes[] = {&d.Cdo, &d.Cod, &d.Cmn, &d.Cdz};
            auto* box = boxes[below(4)];
            if (box->enabled()) {
                log << box->name() << ' ';
                box->setChecked(!box->checked());
            }
            return 0;
        }
        case 6: { // the time limit box: typing, arrows, leaving it
            if (!d.CzasMax.enabled()) {
                return 0;
            }
            switch (below(4)) {
            case 0:
                d.CzasMax.stepUp();
                log << "up ";
                break;
            case 1:
                d.CzasMax.stepDown();
                log << "down ";
                break;
            case 2:
                d.CzasMax.focusLost();
                log << "leave ";
                break;
            default: {
                // The text is logged before it is set, so the log shows it even when setText()
                // throws.
                const char* text = limitTexts[below(std::size(limitTexts))];
                log << "limit'" << text << "' ";
                d.CzasMax.setText(text);
            }
            }
            return 0;
        }
        case 7: { // editing the history by hand
            if (!d.Memo1.enabled()) {
                return 0;
            }
            const char* text = historyTexts[below(std::size(historyTexts))];
            log << "history ";
            d.Memo1.setText(text);
            // Replacing the whole text must not be reported as an appended line, hence 0.
            return 0;
        }
        default: { // the keypad, the most common action while a question runs
            const int digit = below(10);
            log << 'd' << digit << ' ';
            d.FormKeyPress(U'0' + static_cast<char32_t>(digit));
            return 0;
        }
        }
    }

    // Joins both kinds of trouble into one text; an empty text means that the step passed.
    Outcome check(long appended, int expectedLines) const {
        std::ostringstream why;
        why << support::brokenInvariants(drill_);
        if (appended != expectedLines) {
            why << "history grew by " << appended << " instead of " << expectedLines << "; ";
        }
        return {!why.str().empty(), why.str()};
    }

    support::NullScreen screen_;
    drill::Drill drill_{screen_};
    std::mt19937 pick_;
    long appended_ = 0;
    drill::Connection appending_;
};

} // namespace

// A million events in all. Each seed starts with a fresh drill, and FAIL() leaves the test at the
// first broken step, so the reported event count is the shortest failing run for that seed.
TEST(DrillStress, RandomSequencesKeepTheInvariants) {
    constexpr int sequences = 200;
    constexpr int eventsEach = 5000;
    for (std::uint32_t seed = 1; seed <= sequences; ++seed) {
        Sequence sequence(seed);
        std::ostringstream log;
        for (int event = 1; event <= eventsEach; ++event) {
            const Outcome outcome = sequence.step(log);
            if (outcome.failed) {
                const std::string events = log.str();
                FAIL() << "seed " << seed << " fails after its first " << event
                       << " events: " << outcome.why << "\nlast events: "
                       << events.substr(events.size() > 400 ? events.size() - 400 : 0);
            }
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace drill {

// What happens in the drill, told as it happens to whoever tells the child of it, beside the
// changes of the controls that show it.

// Start, the first time or after a pause, puts the window in the running set of controls.
struct Started {};

// A question is on screen and its countdown runs.
struct QuestionPosed {
    std::int32_t first;
    char sign;
    std::int32_t second;
};

// The answer to the question on screen was judged and its line written into the history. The
// sign is the one shown, '\0' for the placeholder caption.
struct AnswerJudged {
    std::int32_t first;
    char sign;
    std::int32_t second;
    bool right;
    bool timedOut;
};

// The counters as the pause left them.
struct Paused {
    std::int32_t right;
    std::int32_t asked;
};

// Backspace took a character off the answer, or found none: what is left.
struct AnswerErased {
    std::string left;
};

// The countdown shows another number of seconds, or none between questions, of the limit set.
struct SecondsShown {
    std::optional<std::int32_t> seconds;
    std::int32_t limit;
};

// The window wrote the report to a file.
struct ReportSaved {};

using Event = std::variant<Started, QuestionPosed, AnswerJudged, Paused, AnswerErased, SecondsShown,
                           ReportSaved>;

// One case for each kind of event, for std::visit.
template <class... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Not deduced from an aggregate by every compiler the project builds with.
template <class... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace drill

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/parse_report.h"

#include "drill/drill.h"
#include "drill/int32.h"
#include "drill/utf8.h"
#include "reading/polish.h"
#include "report/score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace reading {

namespace {

using polish::counted;

constexpr std::array<std::string_view, 4> summaryPrefixes{
    "Liczba pytań: ", "Liczba prawidłowych odpowiedzi: ", "Liczba błędnych odpowiedzi: ",
    "Wynik: "};
const std::string rule(51, '-');

constexpr std::array<std::string_view, 5> ordinals{"pierwszy", "drugi", "trzeci", "czwarty",
                                                   "piąty"};

std::uint64_t mixed(std::uint64_t hash, std::string_view text) {
    // FNV-1a over the bytes, then the line's end, so that lines cannot run into each other.
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return (hash ^ 0x0A) * 0x100000001b3ULL;
}

std::optional<std::int32_t> wholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        text.starts_with('+')) {
        return std::nullopt;
    }
    return value;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "12" or " 7": an operand as the drill shows it.
std::optional<std::int32_t> operand(std::string_view text) {
    if (!allDigits(text) || text.size() > 2 || text[0] == '0') {
        return std::nullopt;
    }
    return wholeNumber(text);
}

bool withinDrill(char sign, std::int32_t a, std::int32_t b) {
    switch (sign) {
    case '+':
        return a >= 1 && a <= 99 && b >= 1 && (a == 99 ? b == 1 : b <= 99 - a);
    case '-':
        return a >= 1 && a <= 99 && b >= 1 && b <= a;
    case '*':
        return a >= 1 && a <= 9 && b >= 1 && b <= 9;
    default:
        return b >= 1 && b <= 9 && a % b == 0 && a / b >= 1 && a / b <= 9;
    }
}

std::int32_t expected(char sign, std::int32_t a, std::int32_t b) {
    switch (sign) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(' ', i);
        if (i == std::string_view::npos) {
            return found;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        found.push_back(text.substr(i, end - i));
        i = end;
    }
}

// A history line cut into the drill's parts; only a line the drill itself would have written
// from them.
struct HistoryLine {
    std::string first;
    char sign = 0;
    std::string second;
    std::string answer;
    bool markedRight = false;
};

std::optional<HistoryLine> historyLine(std::string_view line) {
    HistoryLine parts;
    const std::string right = std::string(" ") + drill::verdictRight;
    const std::string wrong = std::string(" ") + drill::verdictWrong;
    std::string_view body = line;
    if (body.ends_with(right)) {
        parts.markedRight = true;
        body.remove_suffix(right.size());
    } else if (body.ends_with(wrong)) {
        body.remove_suffix(wrong.size());
    } else {
        return std::nullopt;
    }
    const std::size_t equals = body.rfind(" = ");
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const auto left = words(body.substr(0, equals));
    const auto answer = words(body.substr(equals + 3));
    if (answer.size() > 1) {
        return std::nullopt;
    }
    if (left.size() == 3 && left[1].size() == 1) {
        parts.first = left[0];
        parts.sign = left[1][0];
        parts.second = left[2];
    } else if (left.size() == 1 && left[0].size() == 1) {
        // Enter while paused: the operands are blank.
        parts.sign = left[0][0];
    } else {
        return std::nullopt;
    }
    if (std::string_view("+-*:").find(parts.sign) == std::string_view::npos) {
        return std::nullopt;
    }
    if (!answer.empty()) {
        parts.answer = answer[0];
    }
    const std::string written =
        drill::historyLine(parts.first, parts.sign, parts.second, parts.answer,
                           parts.markedRight ? drill::verdictRight : drill::verdictWrong);
    if (written != line) {
        return std::nullopt;
    }
    return parts;
}

// Whether the text is how a question line or a pause begins: "12 + 3", " 7 *", "<pau".
bool beginsAHistoryLine(std::string_view text) {
    if (std::string_view(drill::pauseLine).starts_with(text)) {
        return true;
    }
    const std::size_t sign = text.find_first_of("+-*:");
    const std::string_view first = text.substr(0, std::min(sign, text.size()));
    return first.size() >= 2 && first.back() == ' ' &&
           first.find_first_not_of(" 0123456789") == std::string_view::npos &&
           (sign == std::string_view::npos || sign + 1 == text.size() || text[sign + 1] == ' ');
}

Operation operationOf(char sign) {
    return static_cast<Operation>(std::string_view("+-*:").find(sign));
}

std::string quoted(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string out = "„";
    if (drill::utf8::characterCount(text) > shown) {
        std::size_t cut = 0;
        for (std::size_t seen = 0; cut < text.size(); ++cut) {
            if (drill::utf8::startsCharacter(text[cut]) && seen++ == shown) {
                break;
            }
        }
        out += text.substr(0, cut);
        out += "…";
    } else {
        out += text;
    }
    return out + "”";
}

std::string lineLabel(std::uint32_t line) {
    return "wiersz " + std::to_string(line) + ": ";
}

class Parser {
  public:
    explicit Parser(const TextLines& text) : text_(text) {}

    ParsedReport parse() {
        if (!readSummary()) {
            return std::move(report_);
        }
        readHistory();
        if (report_.skipReason) {
            return std::move(report_);
        }
        reconcile();
        // By line, as the teacher reads the file.
        std::stable_sort(report_.remarks.begin(), report_.remarks.end(),
                         [](const Remark& a, const Remark& b) { return a.line < b.line; });
        countUntold();
        return std::move(report_);
    }

  private:
    // The five summary lines, each checked; false when the text is no report.
    bool readSummary() {
        const TextLines& lines = text_;
        std::array<std::int32_t, 3> counts{};
        for (std::uint32_t i = 0; i < summaryLineCount; ++i) {
            const std::string_view expectedStart =
                i < summaryPrefixes.size() ? summaryPrefixes[i] : std::string_view(rule);
            if (i >= lines.size()) {
                return skip("plik urwany: ma tylko " + counted(i, "wiersz", "wiersze", "wierszy") +
                            " z pięciu wierszy podsumowania");
            }
            const std::string_view line = lines[i];
            const bool last = i + 1 == lines.size() && text_.unended;
            if (last && std::string_view(expectedStart).starts_with(line)) {
                return skip("plik urwany w " + std::to_string(i + 1) + ". wierszu podsumowania");
            }
            const std::string wrongLine =
                "to nie raport: " + std::string(ordinals[i]) + " wiersz nie jest „" +
                std::string(i == 4 ? "-----…" : expectedStart) + (i == 4 ? "" : "…") + "”";
            if (i == 4) {
                if (line != rule) {
                    return skip(wrongLine);
                }
                continue;
            }
            if (!line.starts_with(expectedStart)) {
                return skip(wrongLine);
            }
            const std::string_view value = line.substr(expectedStart.size());
            if (i < 3) {
                const auto number = wholeNumber(value);
                if (!number) {
                    return skip(last ? "plik urwany w " + std::to_string(i + 1) +
                                           ". wierszu podsumowania"
                                     : wrongLine);
                }
                counts[i] = *number;
            } else if (!readScore(value, counts)) {
                return skip(last ? std::string("plik urwany w 4. wierszu podsumowania")
                                 : wrongLine);
            }
        }
        report_.summary.asked = counts[0];
        report_.summary.right = counts[1];
        report_.summary.wrong = counts[2];
        if (drill::int32::sub(counts[0], counts[1]) != counts[2]) {
            remark(RemarkKind::SummaryDisagrees, 3,
                   "podsumowanie: błędnych odpowiedzi powinno być " +
                       std::to_string(drill::int32::sub(counts[0], counts[1])) + ", nie " +
                       std::to_string(counts[2]) + " (plik zmieniony ręcznie)");
        }
        for (std::uint32_t i = 0; i < summaryLineCount; ++i) {
            report_.textHash = mixed(report_.textHash, lines[i]);
        }
        return true;
    }

    bool readScore(std::string_view value, const std::array<std::int32_t, 3>& counts) {
        if (!value.ends_with('%')) {
            return false;
        }
        value.remove_suffix(1);
        const std::size_t separator = value.find_first_of(".,");
        if (separator == std::string_view::npos || separator + 2 != value.size()) {
            return false;
        }
        std::string number(value);
        number[separator] = '.';
        double score = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), score);
        if (error != std::errc() || end != number.data() + number.size()) {
            return false;
        }
        report_.summary.score = score;
        const std::string shouldBe =
            report::scoreText(counts[0], counts[1], value.substr(separator, 1));
        if (shouldBe != std::string(value) + "%") {
            remark(RemarkKind::SummaryDisagrees, 4,
                   "podsumowanie: wynik powinien być " + shouldBe + ", nie " + std::string(value) +
                       "% (plik zmieniony ręcznie)");
        }
        return true;
    }

    void readHistory() {
        const TextLines& lines = text_;
        report_.historyHashes.reserve(lines.size() - summaryLineCount);
        std::uint64_t hash = 0;
        for (std::size_t i = summaryLineCount; i < lines.size();) {
            const auto number = static_cast<std::uint32_t>(i + 1);
            std::size_t taken = 1;
            readHistoryLine(i, number, taken);
            for (std::size_t k = 0; k < taken; ++k) {
                hash = mixed(hash, lines[i + k]);
                report_.textHash = mixed(report_.textHash, lines[i + k]);
                report_.historyHashes.push_back(hash);
            }
            i += taken;
        }
    }

    // Reads the history line at index i (line number), and sets how many lines it took.
    void readHistoryLine(std::size_t i, std::uint32_t number, std::size_t& taken) {
        const TextLines& lines = text_;
        const std::string_view line = lines[i];
        if (line == drill::pauseLine) {
            return;
        }
        if (line.empty()) {
            remark(RemarkKind::NotAQuestion, number, lineLabel(number) + "pusty wiersz");
            return;
        }
        auto parts = historyLine(line);
        // An answer too long for the history box went on onto the lines below; the box breaks
        // after a space, which an editor may have stripped from the line's end since.
        for (std::size_t more = 1; !parts && more <= 2 && i + more < lines.size(); ++more) {
            for (const std::string_view gap : {"", " "}) {
                std::string joined(line);
                for (std::size_t k = 1; k <= more; ++k) {
                    joined += (joined.ends_with(' ') ? "" : gap);
                    joined += lines[i + k];
                }
                parts = historyLine(joined);
                if (parts) {
                    taken = more + 1;
                    break;
                }
            }
        }
        if (!parts && i + 1 == lines.size() && text_.unended && beginsAHistoryLine(line)) {
            // The drill ends every line: a last line without an end that is no whole line
            // was cut off, and the rest of the report with it.
            skip("plik urwany w wierszu " + std::to_string(number) + ": " + quoted(line));
            return;
        }
        if (!parts) {
            remark(RemarkKind::NotAQuestion, number,
                   lineLabel(number) + "nie jest pytaniem: " + quoted(line));
            return;
        }
        if (parts->first.empty()) {
            const bool counts = parts->markedRight && !parts->answer.empty();
            if (counts) {
                pausedRight_.push_back(number);
            }
            remark(RemarkKind::NotAQuestion, number,
                   lineLabel(number) + "Enter w czasie pauzy, bez pytania");
            return;
        }
        const auto a = operand(parts->first);
        const auto b = operand(parts->second);
        if (!a || !b) {
            const bool placeholders = parts->first == "a" && parts->second == "b";
            remark(RemarkKind::NotAQuestion, number,
                   lineLabel(number) + (placeholders ? "Enter przed pierwszym pytaniem"
                                                     : "nie jest pytaniem: " + quoted(line)));
            return;
        }
        if (!withinDrill(parts->sign, *a, *b)) {
            remark(RemarkKind::NotAQuestion, number,
                   lineLabel(number) + "działanie spoza ćwiczeń: " + quoted(line));
            return;
        }
        Question question;
        question.line = number;
        question.operation = operationOf(parts->sign);
        question.first = *a;
        question.second = *b;
        question.answer = parts->answer;
        const auto given = wholeNumber(parts->answer);
        question.right = given && *given == expected(parts->sign, *a, *b);
        if (parts->markedRight) {
            ++markedRight_;
        }
        if (question.right != parts->markedRight) {
            remark(RemarkKind::SummaryDisagrees, number,
                   lineLabel(number) + "oznaczony " +
                       (parts->markedRight ? drill::verdictRight : drill::verdictWrong) +
                       ", a odpowiedź jest " + (question.right ? "dobra" : "błędna") +
                       " (liczona jako " + (question.right ? "dobra" : "błędna") + ")");
        }
        report_.questions.push_back(std::move(question));
    }

    // Every difference between the summary and the counted lines, explained where it can be.
    void reconcile() {
        const auto asked = static_cast<std::int64_t>(report_.questions.size());
        const std::int64_t askedGap = report_.summary.asked - asked;
        if (askedGap == 1) {
            remark(RemarkKind::SummaryDisagrees, 1,
                   "podsumowanie liczy o 1 pytanie więcej: to pytanie, które było na ekranie w "
                   "chwili zapisu (zadane, bez odpowiedzi, więc błędne)");
        } else if (askedGap != 0) {
            remark(RemarkKind::SummaryDisagrees, 1,
                   "podsumowanie liczy " +
                       counted(report_.summary.asked, "pytanie", "pytania", "pytań") +
                       ", a historia ma " + counted(asked, "pytanie", "pytania", "pytań") +
                       "; tej różnicy ćwiczenie nie tłumaczy (historia zmieniona ręcznie?)");
        }
        const auto pausedRight = static_cast<std::int64_t>(pausedRight_.size());
        const std::int64_t rightGap = report_.summary.right - markedRight_;
        // The drill counts a right answer only to a question on screen; a report of a drill that
        // counted one given while paused says so in its summary.
        if (pausedRight > 0 && rightGap == pausedRight) {
            std::string where;
            for (const auto line : pausedRight_) {
                where += (where.empty() ? "" : ", ") + std::to_string(line);
            }
            remark(RemarkKind::SummaryDisagrees, 2,
                   "podsumowanie liczy " +
                       counted(pausedRight, "dobrą odpowiedź", "dobre odpowiedzi",
                               "dobrych odpowiedzi") +
                       " podaną w czasie pauzy (" + (pausedRight == 1 ? "wiersz " : "wiersze ") +
                       where + "), bez pytania w historii");
        } else if (rightGap != 0) {
            remark(RemarkKind::SummaryDisagrees, 2,
                   "podsumowanie liczy " +
                       counted(report_.summary.right, "dobrą odpowiedź", "dobre odpowiedzi",
                               "dobrych odpowiedzi") +
                       ", a historia " + counted(markedRight_, "dobrą", "dobre", "dobrych") +
                       "; tej różnicy ćwiczenie nie tłumaczy (historia zmieniona ręcznie?)");
        }
    }

    bool skip(std::string reason) {
        report_.skipReason = std::move(reason);
        return false;
    }

    // Past a hundred remarks on single lines, the rest are only counted: a file of many lines
    // that are no questions is no longer told line by line.
    void remark(RemarkKind kind, std::uint32_t line, std::string text) {
        constexpr std::size_t mostLineRemarks = 100;
        if (line > summaryLineCount && lineRemarks_++ >= mostLineRemarks) {
            return;
        }
        report_.remarks.push_back({kind, line, std::move(text)});
    }

    void countUntold() {
        const std::int64_t untold = static_cast<std::int64_t>(lineRemarks_) - 100;
        if (untold > 0) {
            report_.remarks.push_back(
                {RemarkKind::NotAQuestion, 0,
                 "i " + counted(untold, "dalszy wiersz", "dalsze wiersze", "dalszych wierszy") +
                     " z uwagami, nie wymienionych"});
        }
    }

    const TextLines& text_;
    ParsedReport report_;
    std::int64_t markedRight_ = 0;
    std::vector<std::uint32_t> pausedRight_;
    std::size_t lineRemarks_ = 0;
};

} // namespace

ParsedReport parseReport(const TextLines& text) {
    ParsedReport report = Parser(text).parse();
    report.asSaved = !text.utf8;
    return report;
}

} // namespace reading

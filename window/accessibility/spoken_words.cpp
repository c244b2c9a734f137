// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/spoken_words.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace window {

// Builds the Polish phrases from the values passed in and keeps no state between calls, so the
// functions can be called in any order. questionText puts its sign through spokenSign. The
// optional that correctAnswer returns is what verdictText takes: when it is empty, a wrong verdict
// names no number.
QString spokenSign(const QString& sign) {
    static const std::pair<QString, QString> spoken[] = {
        {"+", "plus"}, {"-", "minus"}, {"*", "razy"}, {":", "podzielić przez"}};
    for (const auto& [written, said] : spoken) {
        if (sign == written) {
            return said;
        }
    }
    return sign;
}

namespace {

// part of whole, as a share of total; in 64 bits, as a pasted line may be long enough for the
// product to pass the range of an int.
int share(int part, int total, int whole) {
    return whole == 0 ? 0 : static_cast<int>(std::int64_t{part} * total / whole);
}

} // namespace

SpokenLine::SpokenLine(const QString& shown) : shownLength_(static_cast<int>(shown.size())) {
    static const std::pair<QString, QString> verdicts[] = {
        {"(OK)", "dobrze"}, {QString::fromUtf8("(BŁĄD!!!)"), "błąd"}};
    const auto verdictOf = [](const QString& word) {
        return std::find_if(std::begin(verdicts), std::end(verdicts),
                            [&word](const auto& pair) { return pair.first == word; });
    };
    const auto endOf = [&shown, this](int start, bool spaces) {
        while (start < shownLength_ && (shown[start] == ' ') == spaces) {
            ++start;
        }
        return start;
    };
    for (int start = 0; start < shownLength_;) {
        const bool spaces = shown[start] == ' ';
        const int end = endOf(start, spaces);
        QString said;
        if (spaces) {
            // One space between words, a comma before a verdict; none before the first or after
            // the last.
            if (start > 0 && end < shownLength_) {
                const QString next = shown.mid(end, endOf(end, false) - end);
                said = verdictOf(next) != std::end(verdicts) ? ", " : " ";
            }
        } else {
            const QString word = shown.mid(start, end - start);
            const auto verdict = verdictOf(word);
            said = verdict != std::end(verdicts) ? verdict->second
                   : word == "="                 ? QString::fromUtf8("równa się")
                   : word == "<pauza>"           ? pauseText
                                                 : spokenSign(word);
        }
        text_ += said;
        pieces_.push_back({end, static_cast<int>(text_.size()),
                           !spaces && said != shown.mid(start, end - start)});
        start = end;
    }
}

int SpokenLine::spokenPlace(int shownPlace) const {
    int shownStart = 0;
    int spokenStart = 0;
    for (const Piece& piece : pieces_) {
        if (shownPlace < piece.shownEnd) {
            if (piece.saidOtherwise) {
                return spokenStart;
            }
            return spokenStart + share(std::max(0, shownPlace - shownStart),
                                       piece.spokenEnd - spokenStart, piece.shownEnd - shownStart);
        }
        shownStart = piece.shownEnd;
        spokenStart = piece.spokenEnd;
    }
    return spokenStart;
}

// A place where pieces meet stands for the first shown place it may: a line's start for its
// first word, the end of a word for the gap after it; the end for the end.
int SpokenLine::shownPlace(int spokenPlace) const {
    if (spokenPlace <= 0 || spokenPlace >= text_.size()) {
        return spokenPlace <= 0 ? 0 : shownLength_;
    }
    int shownStart = 0;
    int spokenStart = 0;
    for (const Piece& piece : pieces_) {
        if (spokenPlace < piece.spokenEnd || spokenPlace <= spokenStart) {
            return shownStart + share(std::max(0, spokenPlace - spokenStart),
                                      piece.shownEnd - shownStart, piece.spokenEnd - spokenStart);
        }
        shownStart = piece.shownEnd;
        spokenStart = piece.spokenEnd;
    }
    return shownLength_;
}

QString spokenHistoryLine(const QString& line) {
    return SpokenLine(line).text();
}

QString questionText(const QString& first, const QString& sign, const QString& second) {
    return first + ' ' + spokenSign(sign) + ' ' + second;
}

std::optional<std::int64_t> correctAnswer(std::int32_t first, char sign, std::int32_t second) {
    // Widened before the arithmetic: 100000 * 100000 is 10000000000, which 32 bits cannot hold.
    const std::int64_t a = first;
    const std::int64_t b = second;
    switch (sign) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case ':':
        // Zero is tested first because % by zero is undefined. 7 : 2 leaves 1, so it has no whole
        // answer.
        if (b != 0 && a % b == 0) {
            return a / b;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString verdictText(bool right, bool timedOut, std::optional<std::int64_t> correct) {
    const QString judged = right ? "dobrze" : "źle";
    QString verdict = timedOut ? "czas minął" : judged;
    if (timedOut && right) {
        verdict += ", " + judged;
    } else if (!right && correct) {
        verdict += QString(", %1").arg(*correct);
    }
    return verdict;
}

QString scoreText(std::int32_t right, std::int32_t asked) {
    return QString("%1 z %2 dobrze").arg(right).arg(asked);
}

QString secondsLeftText(int seconds) {
    const int ones = std::abs(seconds % 10);
    const int tens = std::abs(seconds / 10 % 10);
    if (seconds == 1) {
        return "została 1 sekunda";
    }
    // The teens are the exception: 22 has tens 2 and takes "zostały", 12 has tens 1 and falls
    // through to "zostało".
    if (ones >= 2 && ones <= 4 && tens != 1) {
        return QString("zostały %1 sekundy").arg(seconds);
    }
    return QString("zostało %1 sekund").arg(seconds);
}

std::vector<int> spokenTimePoints(int limit) {
    constexpr int lastSeconds = 5;
    std::vector<int> points;
    // A limit of 20 gives 10 and 5; 19 gives only 9, since 9 is below 10; 1 gives none.
    if (limit / 2 >= 1) {
        points.push_back(limit / 2);
    }
    if (limit / 2 >= 2 * lastSeconds) {
        points.push_back(lastSeconds);
    }
    return points;
}

} // namespace window

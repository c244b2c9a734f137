// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/spoken_words.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace window {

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

QString spokenHistoryLine(const QString& line) {
    static const std::pair<QString, QString> verdicts[] = {
        {"(OK)", "dobrze"}, {QString::fromUtf8("(BŁĄD!!!)"), "błąd"}};
    QStringList words;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
        const auto verdict = std::find_if(std::begin(verdicts), std::end(verdicts),
                                          [&word](const auto& pair) { return pair.first == word; });
        if (verdict != std::end(verdicts) && !words.isEmpty()) {
            words.back() += ',';
        }
        words << (verdict != std::end(verdicts) ? verdict->second
                  : word == "="                 ? QString::fromUtf8("równa się")
                  : word == "<pauza>"           ? pauseText
                                                : spokenSign(word));
    }
    return words.join(' ');
}

QString questionText(const QString& first, const QString& sign, const QString& second) {
    return first + ' ' + spokenSign(sign) + ' ' + second;
}

std::optional<std::int64_t> correctAnswer(std::int32_t first, char sign, std::int32_t second) {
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
    if (ones >= 2 && ones <= 4 && tens != 1) {
        return QString("zostały %1 sekundy").arg(seconds);
    }
    return QString("zostało %1 sekund").arg(seconds);
}

std::vector<int> spokenTimePoints(int limit) {
    constexpr int lastSeconds = 5;
    std::vector<int> points;
    if (limit / 2 >= 1) {
        points.push_back(limit / 2);
    }
    if (limit / 2 >= 2 * lastSeconds) {
        points.push_back(lastSeconds);
    }
    return points;
}

} // namespace window

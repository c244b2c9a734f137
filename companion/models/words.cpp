// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/words.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace companion {

namespace {

const QLocale polish(QLocale::Polish, QLocale::Poland);

QString oneDecimal(double value) {
    return polish.toString(value, 'f', 1);
}

} // namespace

QString percentText(std::optional<double> percent) {
    return percent ? oneDecimal(*percent) + '%' : QStringLiteral("–");
}

QString spokenPercent(std::optional<double> percent) {
    return percent ? oneDecimal(*percent) + QStringLiteral(" procent") : QStringLiteral("brak");
}

QString changeText(std::optional<double> points) {
    if (!points) {
        return QStringLiteral("–");
    }
    const QString size = oneDecimal(std::fabs(*points));
    if (size == oneDecimal(0)) {
        return size;
    }
    return (*points > 0 ? QStringLiteral("+") : QStringLiteral("−")) + size;
}

QString spokenChange(std::optional<double> points) {
    if (!points) {
        return QStringLiteral("brak poprzedniej sesji");
    }
    const QString size = oneDecimal(std::fabs(*points));
    if (size == oneDecimal(0)) {
        return QStringLiteral("bez zmiany");
    }
    // A fraction takes the genitive singular: "2,5 punktu".
    const bool whole = size.endsWith(QStringLiteral(",0"));
    const long long count = std::llround(std::fabs(*points));
    const QString unit =
        whole ? plural(count, "punkt procentowy", "punkty procentowe", "punktów procentowych")
                    .section(' ', 1)
              : QStringLiteral("punktu procentowego");
    return (*points > 0 ? QStringLiteral("wzrost o ") : QStringLiteral("spadek o ")) +
           (whole ? QString::number(count) : size) + ' ' + unit;
}

QString dateText(const reading::Date& date, reading::Source from) {
    const QString iso = QString::fromStdString(reading::isoDate(date));
    return from == reading::Source::FileTime ? iso + '*' : iso;
}

QString spokenDate(const reading::Date& date, reading::Source from) {
    const QDate day(date.year, date.month, date.day);
    const QString words = day.isValid() ? polish.toString(day, QStringLiteral("d MMMM yyyy"))
                                        : QString::fromStdString(reading::isoDate(date));
    return from == reading::Source::FileTime ? words + QStringLiteral(" według czasu pliku")
                                             : words;
}

QString operationName(reading::Operation operation) {
    switch (operation) {
    case reading::Operation::Addition:
        return QStringLiteral("dodawanie");
    case reading::Operation::Subtraction:
        return QStringLiteral("odejmowanie");
    case reading::Operation::Multiplication:
        return QStringLiteral("mnożenie");
    case reading::Operation::Division:
        break;
    }
    return QStringLiteral("dzielenie");
}

QString spokenFact(const reading::Fact& fact) {
    static const char* const words[] = {"plus", "minus", "razy", "podzielić przez"};
    return QString::number(fact.first) + ' ' +
           QString::fromUtf8(words[static_cast<std::size_t>(fact.operation)]) + ' ' +
           QString::number(fact.second);
}

QString plural(long long count, const char* one, const char* few, const char* many) {
    const long long units = count % 10;
    const long long tens = count / 10 % 10;
    const char* form = count == 1 ? one : units >= 2 && units <= 4 && tens != 1 ? few : many;
    return QString::number(count) + ' ' + QString::fromUtf8(form);
}

} // namespace companion

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/class_table.h"

#include <QString>
#include <optional>

namespace companion {

// The window's texts for the reading's figures, as shown and as a screen reader says them: a
// reader spells out symbols ("znak mnożenia"), so what is said uses words.

// "66,7%"; "–" for none.
QString percentText(std::optional<double> percent);
// "66,7 procent"; "brak" for none.
QString spokenPercent(std::optional<double> percent);
// "+5,0", "−2,5", "0,0"; "–" for none.
QString changeText(std::optional<double> points);
// "wzrost o 5 punktów procentowych", "spadek o 2,5 punktu procentowego", "bez zmiany".
QString spokenChange(std::optional<double> points);
// "2026-03-02", with "*" where the date is the file's time, as the command line marks it
// (fileTimeNote says what the mark means).
QString dateText(const reading::Date& date, reading::Source from);
inline const QString fileTimeNote = QStringLiteral("* data z czasu zapisu pliku, nie z jego nazwy");
// "2 marca 2026", with "według czasu pliku" where it is the file's time.
QString spokenDate(const reading::Date& date, reading::Source from);
// "dodawanie".
QString operationName(reading::Operation operation);
// "7 razy 8".
QString spokenFact(const reading::Fact& fact);
// The Polish form for the count: plural(2, "sesja", "sesje", "sesji") gives "2 sesje".
QString plural(long long count, const char* one, const char* few, const char* many);

} // namespace companion

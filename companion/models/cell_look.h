// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

namespace companion {

// How a fact's cell looks: a symbol and a colour that say the same, so that the colour is never
// the only sign (a reader of the printout in black and white, a child who cannot tell red from
// green, a screen reader that reads the symbol's words).
enum class Mastery {
    NotAsked, // never asked
    Known,    // every time right
    Shaky,    // right at least half of the times
    Missed,   // right less than half of the times
};

Mastery mastery(int right, int asked);
QString masterySymbol(Mastery mastery);
QColor masteryColour(Mastery mastery);
// The symbol's meaning, for the legend: "✓ zawsze dobrze".
QString masteryLegend(Mastery mastery);

} // namespace companion

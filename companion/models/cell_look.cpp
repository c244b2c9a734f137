// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/models/cell_look.h"

namespace companion {

Mastery mastery(int right, int asked) {
    if (asked <= 0) {
        return Mastery::NotAsked;
    }
    if (right >= asked) {
        return Mastery::Known;
    }
    // Compared without a product that could overflow.
    return right >= asked - right ? Mastery::Shaky : Mastery::Missed;
}

QString masterySymbol(Mastery mastery) {
    switch (mastery) {
    case Mastery::Known:
        return QStringLiteral("✓");
    case Mastery::Shaky:
        return QStringLiteral("~");
    case Mastery::Missed:
        return QStringLiteral("✗");
    case Mastery::NotAsked:
        break;
    }
    return QStringLiteral("·");
}

QColor masteryColour(Mastery mastery) {
    // Light tints, so the black text stays readable on each.
    switch (mastery) {
    case Mastery::Known:
        return QColor(0xc8, 0xe6, 0xc9);
    case Mastery::Shaky:
        return QColor(0xff, 0xec, 0xb3);
    case Mastery::Missed:
        return QColor(0xff, 0xcd, 0xd2);
    case Mastery::NotAsked:
        break;
    }
    return QColor(0xee, 0xee, 0xee);
}

QString masteryLegend(Mastery mastery) {
    switch (mastery) {
    case Mastery::Known:
        return masterySymbol(mastery) + QStringLiteral(" zawsze dobrze");
    case Mastery::Shaky:
        return masterySymbol(mastery) + QStringLiteral(" dobrze co najmniej co drugi raz");
    case Mastery::Missed:
        return masterySymbol(mastery) + QStringLiteral(" częściej źle niż dobrze");
    case Mastery::NotAsked:
        break;
    }
    return masterySymbol(mastery) + QStringLiteral(" nie pytano");
}

} // namespace companion

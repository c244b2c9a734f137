// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace window {

// A piece of a text as a screen reader asks for it: the characters from start to end, or
// nothing at -1 and -1.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;

    bool operator==(const TextPiece&) const = default;
};

enum class Around { Before, At, After };

// The character, word, sentence, line or paragraph before, at or after offset (-1 is the end),
// as Qt's own line edit gives it, in time bounded by the text's length: at the end of the
// text, where Qt's own would search for ever, the word or sentence at is the last one, and a
// text that starts between words starts with the gap.
TextPiece textPiece(const QString& text, Around around, int offset,
                    QAccessible::TextBoundaryType boundary);

} // namespace window

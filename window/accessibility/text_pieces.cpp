// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/text_pieces.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace window {

namespace {

TextPiece piece(const QString& text, int start, int end) {
    if (start < 0 || end < 0 || start >= end) {
        return {{}, start, end};
    }
    return {text.sliced(start, end - start), start, end};
}

// Lines end after a line feed; a text without one is one line.
TextPiece linePiece(const QString& text, Around around, int offset) {
    const auto size = text.size();
    if (around == Around::After) {
        offset =
            static_cast<int>(text.indexOf(QChar::LineFeed, std::min<qsizetype>(offset, size - 1)));
        if (offset < 0) {
            return {};
        }
        ++offset;
    } else if (around == Around::Before) {
        offset = static_cast<int>(text.lastIndexOf(QChar::LineFeed, std::max(offset - 1, 0)));
        if (offset < 0) {
            return {};
        }
    }
    const int start =
        offset > 0 ? static_cast<int>(text.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
    int end =
        static_cast<int>(text.indexOf(QChar::LineFeed, std::min<qsizetype>(offset, size - 1))) + 1;
    if (end <= 0 || end > size) {
        end = static_cast<int>(size);
    }
    return piece(text, start, end);
}

bool atItemEdge(const QTextBoundaryFinder& finder) {
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// Back to an item's edge or the text's start.
void backToEdge(QTextBoundaryFinder& finder) {
    while (!atItemEdge(finder) && finder.position() > 0) {
        finder.toPreviousBoundary();
    }
}

// On to the next item's edge, or the end (-1 once past it).
void onToEdge(QTextBoundaryFinder& finder, qsizetype size) {
    while (finder.toNextBoundary() >= 0 && !atItemEdge(finder) && finder.position() < size) {
    }
}

TextPiece itemPiece(const QString& text, Around around, int offset,
                    QTextBoundaryFinder::BoundaryType type) {
    const auto size = text.size();
    QTextBoundaryFinder finder(type, text);
    switch (around) {
    case Around::At: {
        finder.setPosition(offset == size ? offset - 1 : offset);
        backToEdge(finder);
        const int start = static_cast<int>(finder.position());
        onToEdge(finder, size);
        return piece(text, start,
                     static_cast<int>(finder.position() < 0 ? size : finder.position()));
    }
    case Around::Before: {
        finder.setPosition(offset);
        backToEdge(finder);
        const int end = static_cast<int>(finder.position());
        // From the start there is nothing before.
        while (finder.toPreviousBoundary() > 0 && !atItemEdge(finder)) {
        }
        return piece(text, static_cast<int>(finder.position()), end);
    }
    case Around::After: {
        finder.setPosition(offset);
        onToEdge(finder, size);
        const int start = static_cast<int>(finder.position());
        onToEdge(finder, size);
        const int end = static_cast<int>(finder.position());
        if (start < 0 || end < 0 || start == end) {
            return {};
        }
        return piece(text, start, end);
    }
    }
    return {};
}

} // namespace

TextPiece textPiece(const QString& text, Around around, int offset,
                    QAccessible::TextBoundaryType boundary) {
    const auto size = text.size();
    if (offset == -1) {
        offset = static_cast<int>(size);
    }
    if (text.isEmpty() || offset < 0 || offset > size ||
        (around == Around::Before && offset == 0)) {
        return {};
    }
    switch (boundary) {
    case QAccessible::CharBoundary:
        if (around == Around::At && offset == size) {
            return {};
        }
        return itemPiece(text, around, offset, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary:
        return itemPiece(text, around, offset, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return itemPiece(text, around, offset, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return linePiece(text, around, offset);
    case QAccessible::NoBoundary:
        return around == Around::At ? piece(text, 0, static_cast<int>(size)) : TextPiece{};
    }
    return {};
}

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace window {

// What a screen reader is told, in words: a reader spells symbols out ("gwiazdka") or skips
// them, so every sign and verdict is said as a child would say it.

// The operation sign as it is spoken; any other caption (the placeholder) as it stands.
QString spokenSign(const QString& sign);

// "28 plus 7".
QString questionText(const QString& first, const QString& sign, const QString& second);

// The answer the question asks for, when it is a whole number.
std::optional<std::int64_t> correctAnswer(std::int32_t first, char sign, std::int32_t second);

// How the child is told of a judged answer, before the next question: "dobrze"; "źle, 35", with
// the correct answer when there is a whole one; "czas minął, 35" when the time ran out.
QString verdictText(bool right, bool timedOut, std::optional<std::int64_t> correct);

// A line of the history as it is said: "16 :  4 =  5 (BŁĄD!!!)" is "16 podzielić przez 4 równa
// się 5, błąd"; the signs, the verdicts and the pause line in words, anything else as it stands,
// the columns' spaces as one.
QString spokenHistoryLine(const QString& line);

// A line of the history as it is said, and the places in the said line that stand for the
// places in the shown one: each word, and each gap between words, is said as a piece of its
// own, and a place inside a piece lies as far into it, in proportion, as the place it stands
// for, but that a shown place inside a word said otherwise stands for the said word's start. A
// reader moving by words in the box so reads whole words.
class SpokenLine {
  public:
    explicit SpokenLine(const QString& shown);

    const QString& text() const { return text_; }
    // Places before the start stand for the start, places after the end for the end.
    int spokenPlace(int shownPlace) const;
    int shownPlace(int spokenPlace) const;

  private:
    // Where a piece ends in the shown line and in the said one; it starts where the one before
    // it ends. A word said in other words ("(BŁĄD!!!)", "błąd") has no places inside that stand
    // for each other: the box stops inside it where its own words end ("(", "BŁĄD"), and a
    // reader would read from the middle of the said word.
    struct Piece {
        int shownEnd;
        int spokenEnd;
        bool saidOtherwise;
    };

    int shownLength_;
    QString text_;
    std::vector<Piece> pieces_;
};

// "2 z 3 dobrze".
QString scoreText(std::int32_t right, std::int32_t asked);

// "zostało 12 sekund": the seconds left as a sentence, with the Polish plural forms.
QString secondsLeftText(int seconds);

// The seconds shown at which the time left is spoken during a question of that limit: half the
// limit, and five seconds before the end when that comes at least five seconds later.
std::vector<int> spokenTimePoints(int limit);

inline const QString pauseText = QStringLiteral("pauza");
inline const QString savedText = QStringLiteral("zapisano wyniki");
// An empty answer, in the word the reader itself says for an empty text.
inline const QString blankText = QStringLiteral("pusty");

} // namespace window

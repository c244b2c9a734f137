// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "window/accessibility/speaker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QWidget;

namespace window {

class TimeBar;

// Tells a screen reader, in words, what the drill shows as it changes: a new question ("28
// plus 7"); each verdict with the score ("źle, poprawna odpowiedź 35. 2 z 3 dobrze"), after
// "czas minął" when the time ran out; a pause; a saved report; and the time left at a few
// points of each question. What one event brings is said as one sentence once the event is
// done, so that a judged answer and the next question come together and nothing cuts the
// verdict off. The sign label is named by its spoken sign, and the countdown bar holds the
// seconds shown.
class Announcer : public QObject {
  public:
    Announcer(QWidget& window, drill::Drill& model, QLabel& sign, TimeBar& bar);

    void reportSaved();

  private:
    void questionChanged();
    void lineAppended();
    void timeLeftChanged();
    void announceSoon();
    void announce();
    bool stillSpeaking(int secondsShown) const;

    drill::Drill& model_;
    QLabel& sign_;
    TimeBar& bar_;
    Speaker* speaker_;
    QStringList pending_;
    bool questionPending_ = false;
    bool questionRunning_ = false;
    bool announceQueued_ = false;
    int statesChanged_ = 0;
    QString secondsShown_;
    // The seconds shown when the last sentence was said, if a question was running.
    std::optional<int> saidAtSeconds_;
    qsizetype lastSaidLength_ = 0;
};

} // namespace window

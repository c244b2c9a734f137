// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "window/accessibility/speaker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLabel;
class QWidget;

namespace window {

class TimeBar;

// Tells a screen reader, in words, what the drill shows as it changes: a new question ("28
// plus 7"); each verdict, short and before the next question ("źle, 35. 28 plus 7"), so that
// the keys that answer the question cut off nothing the child needs; a pause with the score;
// a saved report; the time left at a few points of each question; and, whenever the window is
// active again after a box, a dialog or another window, the question on screen and the time
// left. What one event brings is said as one sentence once the event is done; behind a box
// nothing is said, as it would be said over the box and cut off by its keys. The sign label is
// named by its spoken sign, and the countdown bar holds the seconds shown.
class Announcer : public QObject {
  public:
    Announcer(QWidget& window, drill::Drill& model, QLabel& sign, TimeBar& bar);

    void reportSaved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool questionOnScreen() const;
    void questionChanged();
    void lineAppended();
    void timeLeftChanged();
    void announceSoon();
    void announce();
    bool stillSpeaking(int secondsShown) const;

    QWidget& window_;
    drill::Drill& model_;
    QLabel& sign_;
    TimeBar& bar_;
    Speaker* speaker_;
    QStringList pending_;
    bool questionPending_ = false;
    bool reminderPending_ = false;
    bool questionRunning_ = false;
    bool announceQueued_ = false;
    int statesChanged_ = 0;
    QString secondsShown_;
    // The seconds shown when the last sentence was said, if a question was running.
    std::optional<int> saidAtSeconds_;
    qsizetype lastSaidLength_ = 0;
    // Last: ended before the state its listeners use.
    std::vector<drill::Connection> listening_;
};

} // namespace window

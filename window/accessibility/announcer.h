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

// Tells a screen reader, in words, what happens in the drill, as the drill tells it: a new
// question ("28 plus 7"); each verdict, short and before the next question ("źle, 35. 28 plus
// 7"), so that the keys that answer the question cut off nothing the child needs; a pause with
// the score; a saved report; what Backspace left of the answer; the time left at a few points
// of each question; and, whenever the window is active again after a box, a dialog or another
// window, the question on screen and the time left. What one event brings is said as one
// sentence once the event is done; behind a box nothing is said, as it would be said over the
// box and cut off by its keys. The sign label is named by its spoken sign.
class Announcer : public QObject {
  public:
    Announcer(QWidget& window, drill::Drill& model, QLabel& sign);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void hear(const drill::Event& event);
    void secondsShown(std::optional<int> seconds, int limit);
    void announceSoon();
    void announce();
    bool stillSpeaking(int secondsShown) const;

    QWidget& window_;
    drill::Drill& model_;
    QLabel& sign_;
    Speaker* speaker_;
    QStringList pending_;
    // The question on screen, in words, while its countdown runs.
    std::optional<QString> question_;
    std::optional<int> seconds_;
    bool questionPending_ = false;
    bool reminderPending_ = false;
    bool holdForReader_ = false;
    bool announceQueued_ = false;
    // The seconds shown when the last sentence was said, if a question was running.
    std::optional<int> saidAtSeconds_;
    qsizetype lastSaidLength_ = 0;
    // Last: ended before the state its listeners use.
    std::vector<drill::Connection> listening_;
};

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;
class QWidget;

namespace window {

class TimeBar;

// Tells a screen reader what the drill shows as it changes. A new question ("28 plus 7") and
// each new history line (a verdict, a pause) become the window's description, which a reader
// speaks while the window holds the focus, as it does during the drill; they are told once the
// event that made them is done, so that a judged answer and the next question come as one
// message. The sign label is named by its spoken sign. The countdown bar holds the seconds left
// as they are shown, and tells a reader of them when they change, at most once a second.
class Announcer : public QObject {
  public:
    // sign and bar are the widgets of the sign label and the countdown bar.
    Announcer(QWidget& window, drill::Drill& model, QLabel& sign, TimeBar& bar);

  private:
    void questionChanged();
    void lineAppended();
    void announceSoon();
    void announce();
    void secondsChanged();
    void tellSecondsLeft();

    QWidget& window_;
    drill::Drill& model_;
    QLabel& sign_;
    TimeBar& bar_;
    QStringList pending_;
    bool questionPending_ = false;
    bool announceQueued_ = false;
    QElapsedTimer sinceSecondsTold_;
    QTimer secondsLater_;
};

// "zostało 12 sekund": the seconds left as a sentence, with the Polish plural forms.
QString secondsLeftText(int seconds);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QAccessibleInterface;
class QWidget;

namespace window {

// Says a sentence to a screen reader without moving the focus. From Qt 6.8 by the window's
// announcement event. Before it, a reader such as Orca speaks only the focused object's
// changes, and notifications when they are shown: the sentence becomes the name of a hidden
// notification inside a hidden status bar (a reader names no role for a status bar's
// notification), which is shown again for each sentence.
class Speaker : public QObject {
    Q_OBJECT

  public:
    explicit Speaker(QWidget& window);

    void say(const QString& sentence);

  signals:
    // Each sentence as it is said.
    void said(const QString& sentence);

  private:
    QWidget& window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget* notification_;
#endif
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The interfaces of the speaker's status bar and notification; null for any other object.
QAccessibleInterface* speakerInterface(QWidget* widget);
#endif

} // namespace window

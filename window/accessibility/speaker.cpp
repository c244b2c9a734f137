// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/speaker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace window {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Both builds end say with the same said signal, after the accessibility update, so a listener
// need not know which route was compiled in. Before Qt 6.8 the constructor gives its two hidden
// widgets fixed object names, and speakerInterface finds their roles by those names alone, so the
// names must stay the same in both places.
Speaker::Speaker(QWidget& window) : QObject(&window), window_(window) {}

void Speaker::say(const QString& sentence) {
    QAccessibleAnnouncementEvent announcement(&window_, sentence);
    QAccessible::updateAccessibility(&announcement);
    emit said(sentence);
}

#else

namespace {

const QString statusBarName = QStringLiteral("tarvelio_speaker");
const QString notificationName = QStringLiteral("tarvelio_spoken");

} // namespace

Speaker::Speaker(QWidget& window) : QObject(&window), window_(window) {
    auto* statusBar = new QWidget(&window_);
    statusBar->setObjectName(statusBarName);
    statusBar->hide();
    // Owned by the status bar, which the window owns: Qt deletes both with the window.
    notification_ = new QWidget(statusBar);
    notification_->setObjectName(notificationName);
}

// Renaming tells the reader's cache that the name it holds is stale.
void Speaker::say(const QString& sentence) {
    // The name is set before the event goes out, so a reader that asks for it in answer gets the
    // new sentence.
    notification_->setAccessibleName(sentence);
    QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit said(sentence);
}

QAccessibleInterface* speakerInterface(QWidget* widget) {
    if (widget->objectName() == statusBarName) {
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    if (widget->objectName() == notificationName) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

#endif

} // namespace window

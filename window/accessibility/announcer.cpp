// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/announcer.h"

#include "window/accessibility/accessibility.h"
#include "window/controls/time_bar.h"
#include "window/qt_text.h"

#include <QAccessible>
#include <QLabel>
#include <cstdlib>

namespace window {

namespace {

constexpr int secondsTellingPeriodMs = 1000;

} // namespace

Announcer::Announcer(QWidget& window, drill::Drill& model, QLabel& sign, TimeBar& bar)
    : QObject(&window), window_(window), model_(model), sign_(sign), bar_(bar) {
    // The design names what the sign label is; it is described so and named by what it says.
    sign_.setAccessibleDescription(sign_.accessibleName());
    sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));

    model_.Lop.listen([this](drill::Change change) {
        if (change == drill::Change::Text)
            sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));
    });
    for (drill::Control* part :
         std::initializer_list<drill::Control*>{&model_.EA, &model_.Lop, &model_.EB})
        part->listen([this](drill::Change change) {
            if (change == drill::Change::Text)
                questionChanged();
        });
    model_.Memo1.listen([this](drill::Change change) {
        if (change == drill::Change::LineAppended)
            lineAppended();
    });
    model_.ECzas.listen([this](drill::Change change) {
        if (change == drill::Change::Text)
            secondsChanged();
    });
    secondsLater_.setSingleShot(true);
    connect(&secondsLater_, &QTimer::timeout, this, [this] { tellSecondsLeft(); });
}

void Announcer::questionChanged() {
    questionPending_ = true;
    announceSoon();
}

void Announcer::lineAppended() {
    const auto& memo = model_.Memo1;
    if (memo.paragraphCount() > 0)
        pending_ << qt(memo.paragraph(memo.paragraphCount() - 1));
    // A judged answer poses the next question, which may be the same as the last one.
    questionPending_ = true;
    announceSoon();
}

void Announcer::announceSoon() {
    if (announceQueued_)
        return;
    announceQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { announce(); }, Qt::QueuedConnection);
}

void Announcer::announce() {
    announceQueued_ = false;
    // A question is on screen while its countdown runs.
    if (questionPending_ && model_.Timer.enabled() && !model_.EA.text().empty() &&
        !model_.EB.text().empty())
        pending_ << qt(model_.EA.text()) + ' ' + spokenSign(qt(model_.Lop.text())) + ' ' +
                        qt(model_.EB.text());
    questionPending_ = false;
    if (pending_.isEmpty())
        return;
    // A reader speaks a description only when it differs from the one it saw last.
    window_.setAccessibleDescription(QString());
    window_.setAccessibleDescription(pending_.join(". "));
    pending_.clear();
}

// The bar always holds the seconds shown; a reader hears of them at most once a second.
void Announcer::secondsChanged() {
    bool shown = false;
    const int seconds = qt(model_.ECzas.text()).toInt(&shown);
    bar_.setSecondsLeft(shown ? secondsLeftText(seconds) : QString());
    if (!sinceSecondsTold_.isValid() || sinceSecondsTold_.elapsed() >= secondsTellingPeriodMs)
        tellSecondsLeft();
    else if (!secondsLater_.isActive())
        secondsLater_.start(secondsTellingPeriodMs - static_cast<int>(sinceSecondsTold_.elapsed()));
}

void Announcer::tellSecondsLeft() {
    sinceSecondsTold_.start();
    QAccessibleEvent described(&bar_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleValueChangeEvent moved(&bar_, bar_.position());
    QAccessible::updateAccessibility(&moved);
}

QString secondsLeftText(int seconds) {
    const int ones = std::abs(seconds % 10);
    const int tens = std::abs(seconds / 10 % 10);
    if (seconds == 1)
        return "została 1 sekunda";
    if (ones >= 2 && ones <= 4 && tens != 1)
        return QString("zostały %1 sekundy").arg(seconds);
    return QString("zostało %1 sekund").arg(seconds);
}

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/announcer.h"

#include "window/accessibility/spoken_words.h"
#include "window/controls/qt_text.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

namespace window {

namespace {

// The Polish voice of a reader (espeak-ng's, as speech-dispatcher uses it) says about nine
// characters a second; a time point that would come while the last sentence is still being
// said is left out rather than cut it off. The time is counted in the seconds the countdown
// shows, which follow the clock.
constexpr int msPerCharacterSpoken = 110;

// Orca drops what it is told while more than 50 events wait in its queue. A change of the
// drill's regime (Start, Pauza) enables or disables some thirty controls and sends some sixty
// events, and so does the window's return after a box or a dialog: what such a change brings
// is said once the reader has taken those in (half a second is too little beside a sanitized
// build).
constexpr int msAfterManyEvents = 1000;

} // namespace

Announcer::Announcer(QWidget& window, drill::Drill& model, QLabel& sign)
    : QObject(&window), window_(window), model_(model), sign_(sign), speaker_(new Speaker(window)) {
    window_.installEventFilter(this);
    // The design names what the sign label is; it is described so and named by what it says.
    sign_.setAccessibleDescription(sign_.accessibleName());
    sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));

    // The label reads as its name: a change of the name is a change of its text, and is told
    // as one.
    listening_.push_back(model_.Lop.listen([this](drill::Change change) {
        if (change == drill::Change::Text) {
            const QString old = sign_.accessibleName();
            sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));
            QAccessibleTextUpdateEvent update(&sign_, 0, old, sign_.accessibleName());
            QAccessible::updateAccessibility(&update);
        }
    }));
    listening_.push_back(model_.listen([this](const drill::Event& event) { hear(event); }));
}

// The reader presents the window and its focused control first, which takes as long as the
// events of a change of regime.
bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate && question_) {
        reminderPending_ = true;
        holdForReader_ = true;
        announceSoon();
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::hear(const drill::Event& event) {
    std::visit(
        drill::Overloaded{
            [this](const drill::Started&) { holdForReader_ = true; },
            [this](const drill::QuestionPosed& posed) {
                question_ = questionText(QString::number(posed.first), QString(QChar(posed.sign)),
                                         QString::number(posed.second));
                questionPending_ = true;
            },
            [this](const drill::AnswerJudged& judged) {
                pending_ << verdictText(judged.right, judged.timedOut,
                                        correctAnswer(judged.first, judged.sign, judged.second));
                question_.reset();
            },
            [this](const drill::Paused& paused) {
                pending_ << pauseText << scoreText(paused.right, paused.asked);
                question_.reset();
                holdForReader_ = true;
            },
            [this](const drill::AnswerErased& erased) {
                pending_ << (erased.left.empty() ? blankText : qt(erased.left));
            },
            [this](const drill::SecondsShown& shown) { secondsShown(shown.seconds, shown.limit); },
            [this](const drill::ReportSaved&) {
                // The save dialog has just closed, which sends the reader as many events as a
                // change of regime. The window's activation may have come while the report was
                // written, the countdown held and so no question on screen: the question is said
                // again here.
                pending_ << savedText;
                reminderPending_ = true;
                holdForReader_ = true;
            },
        },
        event);
    if (!pending_.isEmpty() || questionPending_) {
        announceSoon();
    }
}

// At a time point of a running question the time left is said.
void Announcer::secondsShown(std::optional<int> seconds, int limit) {
    seconds_ = seconds;
    if (!seconds || !question_) {
        return;
    }
    const std::vector<int> points = spokenTimePoints(limit);
    // A reminder to come says the time left itself.
    if (std::find(points.begin(), points.end(), *seconds) != points.end() && !reminderPending_ &&
        !stillSpeaking(*seconds)) {
        pending_ << secondsLeftText(*seconds);
    }
}

bool Announcer::stillSpeaking(int secondsShown) const {
    return saidAtSeconds_ && (std::int64_t{*saidAtSeconds_} - secondsShown) * 1000 <
                                 std::int64_t{lastSaidLength_} * msPerCharacterSpoken;
}

void Announcer::announceSoon() {
    if (announceQueued_) {
        return;
    }
    announceQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (std::exchange(holdForReader_, false)) {
                QTimer::singleShot(msAfterManyEvents, this, [this] { announce(); });
            } else {
                announce();
            }
        },
        Qt::QueuedConnection);
}

void Announcer::announce() {
    announceQueued_ = false;
    // What came while this waited was waited for with it, and holds back nothing after it.
    holdForReader_ = false;
    const bool asked = std::exchange(questionPending_, false);
    const bool reminded = std::exchange(reminderPending_, false);
    if ((asked || reminded) && question_) {
        pending_ << *question_;
        if (reminded && seconds_) {
            pending_ << secondsLeftText(*seconds_);
        }
    }
    const QString sentence = pending_.join(". ");
    pending_.clear();
    // A box opened in the same moment is up before the window has lost its activation.
    if (sentence.isEmpty() || !window_.isActiveWindow() || QApplication::activeModalWidget()) {
        return;
    }
    speaker_->say(sentence);
    saidAtSeconds_ = question_ ? seconds_ : std::nullopt;
    lastSaidLength_ = sentence.size();
}

} // namespace window

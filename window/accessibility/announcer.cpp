// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/announcer.h"

#include "window/accessibility/spoken_words.h"
#include "window/controls/qt_text.h"
#include "window/controls/time_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace window {

namespace {

// The Polish voice of a reader (espeak-ng's, as speech-dispatcher uses it) says about nine
// characters a second; a time point that would come while the last sentence is still being
// said is left out rather than cut it off. The time is counted in the seconds the countdown
// shows, which follow the clock.
constexpr int msPerCharacterSpoken = 110;

// Orca drops what it is told while more than 50 events wait in its queue, and a change of the
// drill's regime (Start, Pauza) enables or disables some thirty controls and sends some sixty
// events: what such a change brings is said once the reader has taken those in (measured: half
// a second is too little beside a sanitized build).
constexpr int statesChangedAtOnce = 10;
constexpr int msAfterManyStates = 1000;

} // namespace

Announcer::Announcer(QWidget& window, drill::Drill& model, QLabel& sign, TimeBar& bar)
    : QObject(&window), window_(window), model_(model), sign_(sign), bar_(bar),
      speaker_(new Speaker(window)) {
    window_.installEventFilter(this);
    // The design names what the sign label is; it is described so and named by what it says.
    sign_.setAccessibleDescription(sign_.accessibleName());
    sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));

    // The label reads as its name, whose change a reader takes as a change of its text only
    // when told so: otherwise it reviews the new text cut to the old one's length.
    model_.Lop.listen([this](drill::Change change) {
        if (change == drill::Change::Text) {
            const QString old = sign_.accessibleName();
            sign_.setAccessibleName(spokenSign(qt(model_.Lop.text())));
            QAccessibleTextUpdateEvent update(&sign_, 0, old, sign_.accessibleName());
            QAccessible::updateAccessibility(&update);
        }
    });
    for (drill::Control* part :
         std::initializer_list<drill::Control*>{&model_.EA, &model_.Lop, &model_.EB}) {
        part->listen([this](drill::Change change) {
            if (change == drill::Change::Text) {
                questionChanged();
            }
        });
    }
    model_.Memo1.listen([this](drill::Change change) {
        if (change == drill::Change::LineAppended) {
            lineAppended();
        }
    });
    model_.ECzas.listen([this](drill::Change change) {
        if (change == drill::Change::Text) {
            timeLeftChanged();
        }
    });
    model_.czas.listen([this](drill::Change change) {
        if (change == drill::Change::Range) {
            timeLeftChanged();
        }
    });
    for (drill::Control* control : model_.controls()) {
        control->listen([this](drill::Change change) {
            if (change == drill::Change::Enabled) {
                ++statesChanged_;
            }
        });
    }
    timeLeftChanged();
}

// The save dialog has just closed, which sends the reader as many events as a change of regime.
// The window's activation may have come while the report was written, the countdown held and
// so no question on screen: the question is said again here.
void Announcer::reportSaved() {
    pending_ << savedText;
    reminderPending_ = true;
    statesChanged_ = std::max(statesChanged_, statesChangedAtOnce);
    announceSoon();
}

// The reader presents the window and its focused control first, which takes as long as the
// events of a change of regime.
bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate && questionOnScreen()) {
        reminderPending_ = true;
        statesChanged_ = std::max(statesChanged_, statesChangedAtOnce);
        announceSoon();
    }
    return QObject::eventFilter(watched, event);
}

// A question is on screen while its countdown runs.
bool Announcer::questionOnScreen() const {
    return model_.Timer.enabled() && !model_.EA.text().empty() && !model_.EB.text().empty();
}

void Announcer::questionChanged() {
    questionPending_ = true;
    announceSoon();
}

// Told while the handler that judged the answer still holds the judged question.
void Announcer::lineAppended() {
    const auto& memo = model_.Memo1;
    if (memo.paragraphCount() == 0) {
        return;
    }
    const std::string& line = memo.paragraph(memo.paragraphCount() - 1);
    const bool right = line.ends_with(drill::verdictRight);
    if (line == drill::pauseLine) {
        pending_ << pauseText << scoreText(model_.odpok, model_.pyt);
    } else if (right || line.ends_with(drill::verdictWrong)) {
        const std::string& sign = model_.Lop.text();
        const auto correct =
            correctAnswer(model_.a, sign.size() == 1 ? sign.front() : '\0', model_.b);
        pending_ << verdictText(right, questionRunning_ && model_.tik <= 0, correct);
    } else {
        pending_ << qt(line);
    }
    questionRunning_ = false;
    // A judged answer poses the next question, which may be the same as the last one.
    questionPending_ = true;
    announceSoon();
}

// The bar holds the seconds shown and the limit; at a time point they are said.
void Announcer::timeLeftChanged() {
    const QString shown = qt(model_.ECzas.text());
    bool isNumber = false;
    const int seconds = shown.toInt(&isNumber);
    const int limit = model_.CzasMax.value();
    bar_.setSecondsLeft(isNumber ? std::optional<int>(seconds) : std::nullopt, limit);
    if (shown == std::exchange(secondsShown_, shown) || !isNumber || !questionRunning_) {
        return;
    }
    const std::vector<int> points = spokenTimePoints(limit);
    // A reminder to come says the time left itself.
    if (std::find(points.begin(), points.end(), seconds) != points.end() && !reminderPending_ &&
        !stillSpeaking(seconds)) {
        pending_ << secondsLeftText(seconds);
        announceSoon();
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
            if (std::exchange(statesChanged_, 0) >= statesChangedAtOnce) {
                QTimer::singleShot(msAfterManyStates, this, [this] { announce(); });
            } else {
                announce();
            }
        },
        Qt::QueuedConnection);
}

void Announcer::announce() {
    announceQueued_ = false;
    // What changed while this waited was waited for with it, and holds back nothing after it.
    statesChanged_ = 0;
    const bool asked = std::exchange(questionPending_, false);
    const bool reminded = std::exchange(reminderPending_, false);
    bool isNumber = false;
    const int seconds = qt(model_.ECzas.text()).toInt(&isNumber);
    if ((asked || reminded) && questionOnScreen()) {
        pending_ << questionText(qt(model_.EA.text()), qt(model_.Lop.text()), qt(model_.EB.text()));
        questionRunning_ = true;
        if (reminded && isNumber) {
            pending_ << secondsLeftText(seconds);
        }
    }
    const QString sentence = pending_.join(". ");
    pending_.clear();
    // A box opened in the same moment is up before the window has lost its activation.
    if (sentence.isEmpty() || !window_.isActiveWindow() || QApplication::activeModalWidget()) {
        return;
    }
    speaker_->say(sentence);
    saidAtSeconds_ = isNumber ? std::optional<int>(seconds) : std::nullopt;
    lastSaidLength_ = sentence.size();
}

} // namespace window

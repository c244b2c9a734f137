// SPDX-License-Identifier: GPL-3.0-or-later
// Keys made just before a deadline, on the real clock and through the real event loop.
#include "tests/window/form_fixture.h"
#include "window/countdown.h"
#include "window/input/before_input.h"

#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace std::chrono_literals;

// The real clock and the real event loop: keys queued behind a wake-up that came late, or held
// on their way as a screen reader's key listener holds them, made just before a 1 s question's
// deadline. Each trial sets its moments from the question's own start; one the machine was too
// busy to set up in time is tried again.
class DeadlineTest : public FormTest {
  protected:
    using Clock = std::chrono::steady_clock;

    DeadlineTest() {
        form.model.CzasMax.setText("1");
        posing_ = form.model.Timer.listen([this](drill::Change) {
            if (form.model.Timer.enabled()) {
                posed = Clock::now();
            }
        });
    }

    static void spinUntil(Clock::time_point until) {
        while (Clock::now() < until)
            ;
    }
    static quint64 stampNow() {
        return static_cast<quint64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
                .count());
    }
    // A key event as the window system queues it for the window, stamped now; a copy of the
    // kind the accessibility bridge posts has no stamp and is not spontaneous.
    QKeyEvent* keyEvent(QEvent::Type type, Qt::Key key, const char* text, bool spontaneous) {
        auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
        if (spontaneous) {
            event->setTimestamp(stampNow());
            QSpontaneKeyEvent::setSpontaneous(event);
        }
        return event;
    }
    void post(Qt::Key key, const char* text, bool spontaneous) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QCoreApplication::postEvent(form.windowHandle(),
                                        keyEvent(type, key, text, spontaneous));
        }
    }
    // What the window system offers the window first, before the press itself.
    void offerShortcutOverride(Qt::Key key, const char* text) {
        std::unique_ptr<QKeyEvent> event(keyEvent(QEvent::ShortcutOverride, key, text, true));
        qApp->notify(form.windowHandle(), event.get());
    }

    // Runs setUp at 30 ms before the deadline of a fresh question, and then the event loop until
    // the question is judged; false when the machine let setUp run too late.
    bool trial(const std::function<void(Clock::time_point deadline)>& setUp) {
        ++trialsRun;
        form.model.Memo1.clear();
        click("BStart");
        const Clock::time_point deadline = posed + std::chrono::seconds(1);
        bool inTime = false;
        // Gone with the trial, and its set-up with it.
        const QObject thisTrial;
        QTimer::singleShot(970, Qt::PreciseTimer, &thisTrial, [&] {
            inTime = Clock::now() < deadline - 20ms;
            if (inTime) {
                setUp(deadline);
            }
        });
        EXPECT_TRUE(waitUntil([&] { return form.model.Memo1.paragraphCount() > 0; }));
        // What the set-up left queued comes before the pause.
        QTest::qWait(200);
        click("Bpauza");
        return inTime && std::exchange(counts, true);
    }
    void expectTrial(const std::function<void(Clock::time_point deadline)>& setUp) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (trial(setUp)) {
                ASSERT_GE(form.model.Memo1.paragraphCount(), 1u);
                EXPECT_NE(form.model.Memo1.paragraph(0).find("17 ("), std::string::npos)
                    << form.model.Memo1.paragraph(0);
                return;
            }
        }
        FAIL() << "the machine never ran the set-up in time";
    }

    Clock::time_point posed;
    // Cleared by a set-up whose later steps the machine ran too late for the trial to count.
    bool counts = true;
    int trialsRun = 0;
    drill::Connection posing_;
};

TEST_F(DeadlineTest, KeysQueuedBehindALateWakeUpActOnTheirQuestion) {
    // The first key teaches the window system's clock.
    click("BStart");
    post(Qt::Key_1, "1", true);
    QTest::qWait(20);
    click("Bpauza");
    // The window's thread held from 15 ms before the deadline to 20 to 45 ms after it, while
    // the child typed the answer 1 to 10 ms before it.
    const struct {
        int firstKey, enter, heldAfter;
    } trials[] = {{10, 6, 20}, {5, 1, 45}, {3, 2, 30}};
    for (const auto& t : trials) {
        SCOPED_TRACE(t.heldAfter);
        expectTrial([&](Clock::time_point deadline) {
            spinUntil(deadline - 15ms);
            spinUntil(deadline - std::chrono::milliseconds(t.firstKey));
            post(Qt::Key_1, "1", true);
            post(Qt::Key_7, "7", true);
            spinUntil(deadline - std::chrono::milliseconds(t.enter));
            post(Qt::Key_Return, "\r", true);
            spinUntil(deadline + std::chrono::milliseconds(t.heldAfter));
        });
    }
}

TEST_F(DeadlineTest, KeysHeldByAKeyListenerActOnTheirQuestion) {
    const int listenerMs[] = {5, 30, 60};
    for (const int ms : listenerMs) {
        SCOPED_TRACE(ms);
        expectTrial([&](Clock::time_point deadline) {
            spinUntil(deadline - 5ms);
            offerShortcutOverride(Qt::Key_1, "1");
            offerShortcutOverride(Qt::Key_7, "7");
            spinUntil(deadline - 2ms);
            offerShortcutOverride(Qt::Key_Return, "\r");
            // Keys the machine let the test offer only after the deadline were made for the next
            // question.
            counts = false;
            if (Clock::now() >= deadline) {
                return;
            }
            // The listener answers once the deadline has passed, in the time the window waits
            // for the first key, with a busy scheduler's latency to spare for handling the
            // copies, or the trial does not count.
            QTimer::singleShot(5 + ms, Qt::PreciseTimer, &form, [this, deadline, of = trialsRun] {
                if (of != trialsRun || Clock::now() >= deadline - 5ms +
                                                           window::BeforeInput::inFlightLimit -
                                                           window::Countdown::stallTolerance) {
                    return;
                }
                counts = true;
                post(Qt::Key_1, "1", false);
                post(Qt::Key_7, "7", false);
                post(Qt::Key_Return, "\r", false);
            });
        });
    }
}

// A key the listener kept for itself never comes: the time-out waits for it only so long.
TEST_F(DeadlineTest, AKeyThatNeverComesHoldsTheTimeOutBriefly) {
    click("BStart");
    const Clock::time_point deadline = posed + std::chrono::seconds(1);
    QTimer::singleShot(990, Qt::PreciseTimer, &form,
                       [&] { offerShortcutOverride(Qt::Key_5, "5"); });
    ASSERT_TRUE(waitUntil([&] { return form.model.Memo1.paragraphCount() > 0; }));
    EXPECT_GE(Clock::now(), deadline);
    EXPECT_TRUE(lastHistoryLine().ends_with(drill::verdictWrong)) << lastHistoryLine();
    EXPECT_EQ(form.model.EC.text(), "");
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/Unit1.h"
#include "window/controls/history_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The program's window, shown and active, with a known generator state.
class FormTest : public ::testing::Test {
  protected:
    FormTest() {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.model.random.seed(1);
    }

    template <class Widget = QWidget> Widget* widget(const char* name) {
        auto* found = form.findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { QTest::mouseClick(widget(name), Qt::LeftButton); }
    // A real key: through the window to the focused widget.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.windowHandle(), key, modifiers);
    }
    void type(const char* characters) {
        for (; *characters; ++characters) {
            QTest::keyClick(form.windowHandle(), *characters);
        }
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    std::string focusedName() const {
        return focused() ? focused()->objectName().toStdString() : "(none)";
    }
    std::string lastHistoryLine() const {
        const auto lines = form.findChild<window::HistoryBox*>("Memo1")->shownLines();
        return lines.empty() ? "" : lines.back();
    }

    // Another window takes the activation, then the form takes it back.
    void activateAgain() {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Runs answer on the next modal box or dialog once it is up.
    void whenModal(std::function<void(QWidget*)> answer) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                answer(box);
            }
        });
        poll->start(10);
    }

    void answerSaveDialog(const std::function<void(QFileDialog&)>& answer) {
        whenModal([=](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }

    // Spins the event loop until done holds, for at most timeoutMs.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs) {
            QTest::qWait(5);
        }
        return done();
    }

    window::TForm1 form;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys and clicks on the real window, through the real event path, with every box and
// dialog answered at random, checking the drill's invariants after each event.
#include "tests/support/drill_invariants.h"
#include "tests/support/save_dialog.h"
#include "tests/window/form_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <random>
#include <sstream>

namespace {

class WindowStress : public FormTest {
  protected:
    WindowStress() {
        // A box or dialog is answered at random soon after it comes up.
        QObject::connect(&answerer, &QTimer::timeout, &answerer, [this] { answerModal(); });
        answerer.start(10);
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick); }

    // Answers from a fresh event, not from the polling timer, which cannot fire again while
    // the answer opens a box of its own (the file dialog's question before replacing a file).
    void answerModal() {
        QPointer<QWidget> shown = QApplication::activeModalWidget();
        if (!shown || answering) {
            return;
        }
        answering = true;
        QTimer::singleShot(0, &answerer, [this, shown] {
            answering = false;
            if (shown && shown == QApplication::activeModalWidget()) {
                answer(shown);
            }
        });
    }

    void answer(QWidget* shown) {
        ++answered;
        if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
            if (below(2)) {
                // Typed into the name box, as a user does.
                support::typeFileName(*dialog,
                                      folder.filePath(QString("report%1.txt").arg(below(3))));
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            const auto buttons = box->buttons();
            QAbstractButton* chosen = buttons.at(below(static_cast<int>(buttons.size())));
            // Keep the program open: a "Yes" to ending would only close it sooner.
            if (box->text() == "Jestes pewien?" && box->button(QMessageBox::Yes) == chosen) {
                chosen = box->button(QMessageBox::No);
            }
            chosen->click();
        } else if (auto* other = qobject_cast<QDialog*>(shown)) {
            other->reject();
        }
    }

    // One random user action; writes what it was to log.
    void act(std::ostream& log) {
        static const Qt::Key keys[] = {
            Qt::Key_0,         Qt::Key_1,      Qt::Key_5,      Qt::Key_9,
            Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,
            Qt::Key_Backtab,   Qt::Key_Space,  Qt::Key_Escape, Qt::Key_Up,
            Qt::Key_Down,      Qt::Key_A,      Qt::Key_Minus,  Qt::Key_Comma};
        switch (below(8)) {
        case 0:
        case 1:
        case 2: {
            const Qt::Key key = keys[below(std::size(keys))];
            log << "key " << key << '\n';
            QTest::keyClick(form.windowHandle(), key);
            break;
        }
        case 3:
        case 4:
        case 5: {
            // Anywhere on the controls' area, the buttons and boxes among them.
            const QPoint at(below(710), below(410));
            log << "click " << at.x() << ',' << at.y() << '\n';
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
            break;
        }
        case 6: {
            const int ms = below(30);
            log << "wait " << ms << '\n';
            QTest::qWait(ms);
            break;
        }
        default:
            // Short limits, so that questions also time out.
            log << "limit\n";
            if (form.model.CzasMax.enabled()) {
                form.model.CzasMax.setText(std::to_string(below(3)));
            }
        }
    }

    std::mt19937 pick{20261222};
    QTimer answerer;
    bool answering = false;
    int answered = 0;
    QTemporaryDir folder;
};

TEST_F(WindowStress, RandomKeysAndClicksKeepTheInvariants) {
    std::ostringstream log;
    for (int event = 1; event <= 10000; ++event) {
        if (!form.isVisible()) { // a printed report or "No" to printing ends the program
            log << "shown again\n";
            form.show();
            form.activateWindow();
        }
        act(log);
        const std::string why = support::brokenInvariants(form.model);
        if (!why.empty()) {
            const std::string events = log.str();
            FAIL() << "after event " << event << ": " << why << "\nlast events:\n"
                   << events.substr(events.size() > 600 ? events.size() - 600 : 0);
        }
    }
    // The sequence went through the drill and its boxes, not past them.
    EXPECT_GT(form.model.Memo1.paragraphCount(), 100u);
    EXPECT_GT(answered, 20);
    EXPECT_FALSE(QDir(folder.path()).isEmpty());
}

} // namespace

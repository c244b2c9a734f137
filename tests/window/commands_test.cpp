// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/save_dialog.h"
#include "tests/window/form_fixture.h"
#include "window/application/app_title.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CommandsTest : public FormTest {
  protected:
    // Answers the next message box with a key, after checking what it shows.
    void answerBox(const char* text, QMessageBox::StandardButtons buttons, Qt::Key answer,
                   QMessageBox::Icon icon = QMessageBox::Question) {
        whenModal([text, buttons, answer, icon](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromUtf8(text));
            EXPECT_EQ(box->standardButtons(), buttons);
            EXPECT_EQ(box->icon(), icon);
            if (icon == QMessageBox::Question) {
                EXPECT_EQ(box->windowTitle(), "Confirm");
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
                EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Yes");
                EXPECT_EQ(box->button(QMessageBox::No)->text(), "&No");
                const QPoint centre = box->screen()->availableGeometry().center();
                EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 8);
            } else {
                EXPECT_EQ(box->windowTitle(), window::applicationTitle());
            }
            QTest::keyClick(box, answer);
        });
    }
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray saveSlowly(const std::function<void()>& meanwhile);
    QTemporaryDir folder;
};

// Escape means No in a box of these two buttons, but Cancel where there is one. A test that wants
// No from three buttons therefore presses N.
const auto yesNo = QMessageBox::Yes | QMessageBox::No;
const auto yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

TEST_F(CommandsTest, KoniecAnsweredNoChangesNothingAndYesEnds) {
    click("BStart");
    answerBox("Jestes pewien?", yesNo, Qt::Key_Escape);
    click("BKoniec");
    EXPECT_TRUE(form.isVisible());
    // The focus comes back through the event loop after the box has closed, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "BKoniec"; }))
        << "the focus returns to the opener, not " << focusedName();
    EXPECT_TRUE(form.model.Timer.enabled());

    // Return takes the default button, which answerBox has checked to be Yes.
    answerBox("Jestes pewien?", yesNo, Qt::Key_Return);
    key(Qt::Key_Return); // Enter on the focused button asks again
    EXPECT_FALSE(form.isVisible());
}

TEST_F(CommandsTest, TheCloseBoxEndsARunningDrillAtOnce) {
    click("BStart");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no question asked";
}

TEST_F(CommandsTest, DrukCancelChangesNothingAndNoEndsWithoutPrinting) {
    answerBox("Czy wydrukować wyniki?", yesNoCancel, Qt::Key_Escape);
    click("Bdruk");
    EXPECT_TRUE(form.isVisible());
    answerBox("Czy wydrukować wyniki?", yesNoCancel, Qt::Key_N);
    click("Bdruk");
    EXPECT_FALSE(form.isVisible());
}

// The tests run with no print server to reach.
TEST_F(CommandsTest, DrukYesWithoutAPrinterShowsTheErrorAndKeepsTheWindow) {
    answerBox("Czy wydrukować wyniki?", yesNoCancel, Qt::Key_Return);
    whenModal([&](QWidget*) {
        // With the Critical icon answerBox expects the application's title and leaves out the
        // checks of the Yes and No buttons.
        answerBox("There is no default printer currently selected.", QMessageBox::Ok,
                  Qt::Key_Return, QMessageBox::Critical);
    });
    click("Bdruk");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "Bdruk"; })) << focusedName();
}

TEST_F(CommandsTest, ATimeOutBehindABoxJudgesAndPosesTheNextQuestion) {
    form.model.CzasMax.setText("1");
    click("BStart");
    whenModal([&](QWidget* box) {
        EXPECT_TRUE(waitUntil([&] { return form.model.Memo1.paragraphCount() == 1; }));
        EXPECT_NE(lastHistoryLine().find("(BŁĄD!!!)"), std::string::npos);
        EXPECT_EQ(form.model.pyt, 2);
        EXPECT_TRUE(form.model.Timer.enabled()) << "the next countdown runs";
        EXPECT_EQ(QApplication::activeModalWidget(), box) << "the box keeps the focus";
        QTest::keyClick(box, Qt::Key_Escape);
    });
    click("BKoniec");
    EXPECT_TRUE(form.isVisible());
    // The window forgot its focused control; its activation chose the first enabled one.
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "B0"; })) << focusedName();
}

TEST_F(CommandsTest, AnInvalidAnswerShowsTheErrorBoxAndLeavesTheQuestionUnjudged) {
    click("BStart");
    click("EC");
    type("x");
    EXPECT_EQ(form.model.EC.text(), "x");
    answerBox("'x' is not a valid integer value.", QMessageBox::Ok, Qt::Key_Return,
              QMessageBox::Critical);
    key(Qt::Key_Return);
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 0u);
    EXPECT_FALSE(form.model.Timer.enabled());
    EXPECT_EQ(form.model.pyt, 1);
}

TEST_F(CommandsTest, ZapiszSavesTheReportAndOffersTheNameAgain) {
    // Answered without "BStart", so the placeholder question is judged and its letters appear in
    // the report's last line.
    type("5");
    key(Qt::Key_Return);
    const QString path = folder.filePath("wyniki.txt");
    answerSaveDialog([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), "");
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        support::typeFileName(dialog, path);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    click("Bzapisz");
    // The report has one byte for each Polish letter and ends its lines with CR LF. The literal is
    // split after \xea because the d that follows is a hexadecimal digit and would be read as part
    // of the escape. The decimal separator is asked of the form, as it can differ between systems.
    const QByteArray expected = "Liczba pyta\xf1: 1\r\n"
                                "Liczba prawid\xb3owych odpowiedzi: 0\r\n"
                                "Liczba b\xb3\xea"
                                "dnych odpowiedzi: 1\r\n"
                                "Wynik: 0" +
                                form.decimalSeparator().toLatin1() + "0%\r\n" +
                                QByteArray(51, '-') + "\r\n a +  b = c5 (OK)\r\n";
    EXPECT_EQ(read(path), expected);
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "Bzapisz"; })) << focusedName();
    EXPECT_EQ(form.model.regime(), drill::Regime::Running);

    // Again: the name is offered, replacing the file is asked first; answered No, then cancelled.
    answerSaveDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedFiles(), QStringList{path});
        // Set up before accept(), which opens the question about replacing the file and returns
        // after it is answered. No keeps the dialog open, so it has to be rejected as well.
        whenModal([](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::No)->click();
        });
        static_cast<QDialog&>(dialog).accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    // Makes the history differ from the saved file, so that an overwrite would show in the
    // comparison below.
    form.model.Memo1.append("later");
    click("Bzapisz");
    EXPECT_EQ(read(path), expected);
}

// Saves the report into a pipe whose reader waits a moment before it reads, so that the save
// runs for a while; meanwhile runs once the save has begun. The result is what was written.
QByteArray CommandsTest::saveSlowly(const std::function<void()>& meanwhile) {
    for (int line = 0; line < 4000; ++line) {
        form.model.Memo1.append(std::string(60, 'x')); // well over what a pipe holds
    }
    const QByteArray path = QFile::encodeName(folder.filePath("slow reader"));
    EXPECT_EQ(mkfifo(path.constData(), 0600), 0);
    const int reader = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader, 0);
    QByteArray written;
    QTimer draining;
    QObject::connect(&draining, &QTimer::timeout, [&] {
        char bytes[65536];
        for (ssize_t got; (got = ::read(reader, bytes, sizeof bytes)) > 0;) {
            written.append(bytes, got);
        }
    });
    answerSaveDialog([&](QFileDialog& dialog) {
        support::typeFileName(dialog, QFile::decodeName(path));
        whenModal([](QWidget* question) { // whether to replace what is there
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
        QTimer::singleShot(200, meanwhile);
        QTimer::singleShot(600, [&] { draining.start(5); });
        static_cast<QDialog&>(dialog).accept();
    });
    click("Bzapisz");
    waitUntil([&] { return written.endsWith("x\r\n"); }, 1000);
    close(reader);
    EXPECT_TRUE(written.startsWith("Liczba pyta")) << written.left(40).toStdString();
    EXPECT_TRUE(written.endsWith("x\r\n")) << "the report was cut short";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box is up";
    return written;
}

// A screen reader presses a control through its accessible action, not by input events: while a
// save runs, a press of a digit and of the pause does nothing.
TEST_F(CommandsTest, NoControlPressedWhileASaveRunsRunsItsHandler) {
    click("BStart");
    saveSlowly([&] {
        for (const char* name : {"B5", "Bpauza"}) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget(name));
            ASSERT_NE(control, nullptr);
            ASSERT_NE(control->actionInterface(), nullptr);
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
    EXPECT_EQ(form.model.EC.text(), "") << "the digit was taken during the save";
    EXPECT_EQ(form.model.regime(), drill::Regime::Running) << "the drill paused during the save";
}

// A screen reader's press action clicks a tenth of a second after it is asked, and is asked of
// a window behind a box as of any other: neither clicks a button a mouse could not.
TEST_F(CommandsTest, AReadersPressClicksOnlyAButtonAMouseCouldClick) {
    const auto press = [this](const char* name) {
        QAccessible::queryAccessibleInterface(widget(name))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    };
    click("BStart");
    press("BEnter");
    click("Bpauza");
    QTest::qWait(300);
    EXPECT_EQ(form.model.regime(), drill::Regime::Paused) << "an answer judged after the pause";
    EXPECT_EQ(lastHistoryLine(), "<pauza>");

    whenModal([&](QWidget* box) {
        press("BStart");
        QTest::qWait(300);
        QTest::keyClick(box, Qt::Key_N);
    });
    click("BKoniec");
    EXPECT_EQ(form.model.regime(), drill::Regime::Paused) << "started behind the box";
    EXPECT_TRUE(form.isVisible());

    press("BStart");
    EXPECT_TRUE(waitUntil([&] { return form.model.regime() == drill::Regime::Running; }, 2000))
        << "a press of an enabled button";
}

// An input method hands its text over in an event of its own, not in keys: while a save runs,
// the limit's box takes none, and shows what the drill holds.
TEST_F(CommandsTest, AnInputMethodsTextWhileASaveRunsIsDropped) {
    QWidget* limit = widget("CzasMax");
    limit->setFocus();
    ASSERT_TRUE(waitUntil([&] { return focused() == limit; }));
    const std::string before = form.model.CzasMax.text();
    saveSlowly([&] {
        QInputMethodEvent commit;
        commit.setCommitString("7");
        QApplication::sendEvent(limit, &commit);
    });
    EXPECT_EQ(form.model.CzasMax.text(), before);
    EXPECT_EQ(limit->property("text").toString().toStdString(), before)
        << "the box shows what the drill does not hold";
}

// Neither a folder an earlier dialog of this run visited nor the one Qt remembers from an
// earlier run: the dialog starts in the working folder, and remembers only in the test's own
// settings.
TEST_F(CommandsTest, TheSaveDialogStartsInTheWorkingFolderWhateverWasVisitedBefore) {
    const QString settingsFile = QSettings(QSettings::UserScope, "QtProject").fileName();
    EXPECT_TRUE(settingsFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + "/"))
        << settingsFile.toStdString();
    // The home folder is taken from the user database, since the environment of a test run may
    // name another one.
    EXPECT_FALSE(settingsFile.startsWith(QString::fromLocal8Bit(getpwuid(getuid())->pw_dir) + "/"))
        << "the user's own settings";
    const QTemporaryDir remembered;
    QSettings(QSettings::UserScope, "QtProject")
        .setValue("FileDialog/lastVisited", QUrl::fromLocalFile(remembered.path()).toString());

    // A second form plays the earlier dialog of the same run. Its handler is called directly
    // because click() works on the fixture's form.
    window::TForm1 other;
    answerSaveDialog([&](QFileDialog& dialog) {
        dialog.setDirectory(folder.path()); // as the user goes there
        support::typeFileName(dialog, "wyniki.txt");
        static_cast<QDialog&>(dialog).accept();
    });
    other.BzapiszClick();
    // The bare name was resolved against the folder just visited, which proves that the visit took
    // place.
    ASSERT_TRUE(QFile::exists(folder.filePath("wyniki.txt")));

    QString startedIn;
    answerSaveDialog([&](QFileDialog& dialog) {
        // Noted while the dialog is open; it is compared after the click has returned.
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    click("Bzapisz");
    EXPECT_EQ(startedIn.toStdString(), QDir::currentPath().toStdString());
    EXPECT_TRUE(QFile::exists(settingsFile));
}

TEST_F(CommandsTest, AFailedSaveShowsTheErrorBoxAndChangesNoDrillState) {
    click("BStart");
    // Read after the start, so that the failed save is compared with a running question.
    const std::int32_t pyt = form.model.pyt;
    answerSaveDialog([&](QFileDialog& dialog) {
        support::typeFileName(dialog, folder.filePath("no such folder/wyniki.txt"));
        // Set up just before accept(), as the error box appears once the name has been accepted.
        answerBox("Invalid filename.", QMessageBox::Ok, Qt::Key_Return, QMessageBox::Critical);
        static_cast<QDialog&>(dialog).accept();
    });
    click("Bzapisz");
    EXPECT_EQ(form.model.pyt, pyt);
    EXPECT_EQ(form.model.regime(), drill::Regime::Running);
    EXPECT_TRUE(form.model.Timer.enabled());
}

} // namespace

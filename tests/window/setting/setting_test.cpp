// SPDX-License-Identifier: GPL-3.0-or-later
// The program in its users' setting, run in each locale and on each screen its registrations
// give: Qt's own texts in the locale's language, the program's texts exactly as they are, the
// score's separator, and the window's frame inside the screen.
#include "tests/support/save_dialog.h"
#include "tests/window/form_fixture.h"
#include "window/application/application_setup.h"
#include "window/design.h"
#include "window/screen_fit.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <clocale>
#include <cstdlib>

namespace {

// What Qt shows itself, and the score's separator, in each language the tests run in.
struct Language {
    QLocale::Language language;
    const char* saveTitle;
    const char* saveButton;
    const char* cancelButton;
    const char* fileNameLabel;
    const char* yes;
    const char* no;
    const char* cancel;
    const char* score; // 2 right of 3
};

const Language languages[] = {
    {QLocale::Polish, "Zachowaj jako", "&Zachowaj", "Anuluj", "Nazwa &pliku:", "&Tak", "&Nie",
     "Anuluj", "Wynik: 66,7%"},
    {QLocale::English, "Save As", "&Save", "Cancel", "File &name:", "&Yes", "&No", "Cancel",
     "Wynik: 66.7%"},
};

const Language& userLanguage() {
    for (const Language& language : languages) {
        if (language.language == QLocale::system().language()) {
            return language;
        }
    }
    ADD_FAILURE() << "no expectations for " << QLocale::system().name().toStdString();
    return languages[1];
}

class SettingTest : public FormTest {
  protected:
    static void SetUpTestSuite() { window::installQtTranslations(); }

    // Types the name, as the dialog's own state carries over from test to test in one process;
    // then runs afterwards, once the dialog has closed.
    void saveAs(const QString& path, const std::function<void()>& afterwards = {}) {
        answerSaveDialog([=](QFileDialog& dialog) {
            support::typeFileName(dialog, path);
            static_cast<QDialog&>(dialog).accept();
            EXPECT_FALSE(dialog.isVisible());
            if (afterwards) {
                afterwards();
            }
        });
        click("Bzapisz");
    }
    QString buttonText(QMessageBox& box, QMessageBox::StandardButton button) {
        return box.button(button) ? box.button(button)->text() : "(none)";
    }

    const Language& expected = userLanguage();
    QTemporaryDir folder;
};

TEST(ProcessLocale, IsTheOneTheEnvironmentNamesOnceTheApplicationExists) {
    const char* named = std::getenv("LC_ALL");
    ASSERT_NE(named, nullptr) << "run with LC_ALL set";
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), named)
        << "the locale is not available on this system: generate it with locale-gen";
}

TEST_F(SettingTest, TheSaveDialogSpeaksTheUsersLanguage) {
    answerSaveDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(expected.saveTitle));
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        QStringList texts;
        for (QAbstractButton* button : buttons->buttons()) {
            texts << button->text();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected.saveButton)))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected.cancelButton)))
            << texts.join('|').toStdString();
        auto* label = dialog.findChild<QLabel*>("fileNameLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(expected.fileNameLabel));
        dialog.reject();
    });
    click("Bzapisz");
}

// The question, the buttons' roles, the default and the Escape button stay as they are; only
// the buttons' captions are Qt's, in the user's language.
TEST_F(SettingTest, TheConfirmationBoxesKeepTheirQuestionsAndButtons) {
    struct Box {
        const char* control;
        const char* question;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton escape;
    };
    const Box boxes[] = {
        {"BKoniec", "Jestes pewien?", QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {"Bdruk", "Czy wydrukować wyniki?",
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
    };
    for (const Box& expectedBox : boxes) {
        bool seen = false;
        whenModal([&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->text(), QString::fromUtf8(expectedBox.question));
            EXPECT_EQ(box->windowTitle(), "Confirm");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), expectedBox.buttons);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            EXPECT_EQ(box->escapeButton(), box->button(expectedBox.escape));
            EXPECT_EQ(buttonText(*box, QMessageBox::Yes), QString::fromUtf8(expected.yes));
            EXPECT_EQ(buttonText(*box, QMessageBox::No), QString::fromUtf8(expected.no));
            if (expectedBox.buttons & QMessageBox::Cancel) {
                EXPECT_EQ(buttonText(*box, QMessageBox::Cancel),
                          QString::fromUtf8(expected.cancel));
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        click(expectedBox.control);
        EXPECT_TRUE(seen) << expectedBox.control;
        EXPECT_TRUE(form.isVisible()) << "Escape ended the program from " << expectedBox.control;
    }
}

TEST_F(SettingTest, TheSavedReportHasTheLocalesSeparatorAndTheErrorsTheirOwnTexts) {
    QString error;
    saveAs(folder.filePath("no such folder/wyniki.txt"), [&] {
        whenModal([&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            error = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    });
    EXPECT_EQ(error.toStdString(), "Invalid filename.");

    form.model.pyt = 3;
    form.model.odpok = 2;
    const QString path = folder.filePath("wyniki.txt");
    saveAs(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[3], QByteArray(expected.score) + '\r');
}

// On a screen that holds the designed frame it stays as designed; on a smaller one each side
// that fits keeps its designed length, and the frame is moved and shrunk into the screen.
TEST_F(SettingTest, TheWholeFrameIsOnTheScreen) {
    const QRect available = form.screen()->availableGeometry();
    const QMargins margins = form.windowHandle()->frameMargins();
    const QRect frame = form.geometry().marginsAdded(margins);
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << available.width() << "x" << available.height();
    const QRect designed(window::formPosition, window::formClientSize.grownBy(margins));
    EXPECT_EQ(frame, window::fittedFrame(designed, available));
}

} // namespace

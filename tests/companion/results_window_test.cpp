// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/command_line.h"
#include "companion/window/results_window.h"
#include "tests/companion/report_folder.h"
#include "tests/support/run_tool.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sstream>

// Failures show the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace {

using companion::ResultsWindow;

// A class of four: Ania knows 7 x 8 once in five, Bartek answers everything right, Celina saved
// twice, Dawid's file has no date in its name; and two files that are no reports.
class ClassFolder {
  public:
    ClassFolder() {
        folder.report("Ania_Kowalska_2026-03-02.txt",
                      {" 7 *  8 = 56 (OK)", " 7 *  8 = 54 (BŁĄD!!!)", " 7 *  8 = 54 (BŁĄD!!!)",
                       " 7 *  8 = 48 (BŁĄD!!!)", " 7 *  8 =    (BŁĄD!!!)", "12 + 30 = 42 (OK)"});
        folder.report("Bartek_Nowak_2026-03-02.txt", {"56 :  8 =  7 (OK)", " 6 *  7 = 42 (OK)"});
        folder.report("Celina_Wiśniewska_2026-03-01.txt",
                      {"45 - 12 = 33 (OK)", "45 - 12 = 34 (BŁĄD!!!)"});
        folder.report("Celina_Wiśniewska_2026-03-09.txt",
                      {"45 - 12 = 33 (OK)", " 9 *  9 = 81 (OK)"});
        // No date in the name: the file's time, marked.
        folder.report("Dawid Lis.txt", {" 3 *  3 =  9 (OK)"});
        folder.bytes("zakupy.txt", "mleko\nchleb\n");
        folder.bytes("pusty.txt", "");
    }
    ReportFolder folder;
};

QTableView* view(const ResultsWindow& window, const char* name) {
    auto* found = window.findChild<QTableView*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Opens the paths and waits for their reading to be shown.
void openAndWait(ResultsWindow& window, const QStringList& paths) {
    QSignalSpy shown(&window, &ResultsWindow::shown);
    window.open(paths);
    ASSERT_TRUE(shown.wait(10000));
}

QStringList rowTexts(const QAbstractItemModel& model, int row, int role = Qt::DisplayRole) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
        cells.append(model.index(row, column).data(role).toString());
    }
    return cells;
}

QString accessibleCellName(QTableView* table, int row, int column) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    auto* cells = view ? view->tableInterface() : nullptr;
    if (!cells) {
        return {};
    }
    QAccessibleInterface* cell = cells->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QString();
}

TEST(ResultsWindow, ShowsTheSameTableAsTheCommandLine) {
    const ClassFolder fixture;
    ResultsWindow window;
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});

    std::ostringstream out;
    std::ostringstream err;
    const auto outcome = companion::runCommandLine({"--table", fixture.folder.path()}, out, err);
    EXPECT_EQ(outcome.exitStatus, 1) << "two files are skipped";

    // The command line's rows after its heading, cells apart by two spaces or more.
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    QList<QStringList> printed;
    while (std::getline(lines, line)) {
        if (!line.empty() && !line.starts_with("* ")) { // the note on the marked dates
            printed.append(
                QString::fromStdString(line).trimmed().split(QRegularExpression("\\s{2,}")));
        }
    }
    const QAbstractItemModel& shown = *view(window, "classTable")->model();
    ASSERT_EQ(shown.rowCount(), 4);
    ASSERT_EQ(printed.size(), 4) << out.str();
    EXPECT_TRUE(printed[3][2].endsWith('*')) << "Dawid's date is the file's time";
    for (int row = 0; row < shown.rowCount(); ++row) {
        EXPECT_EQ(rowTexts(shown, row), printed[row]) << "row " << row;
    }
}

TEST(ResultsWindow, ANewChoiceSupersedesAReadingStillRunning) {
    const ClassFolder fixture;
    ReportFolder other;
    other.report("Ewa_Zając_2026-04-01.txt", {" 2 *  2 =  4 (OK)"});
    ResultsWindow window;
    QSignalSpy shown(&window, &ResultsWindow::shown);
    window.open({QString::fromStdString(fixture.folder.path())});
    window.open({QString::fromStdString(other.path())});
    ASSERT_TRUE(shown.wait(10000));
    QTest::qWait(200); // time for the first reading's results, which must not come
    EXPECT_EQ(shown.count(), 1);
    const QAbstractItemModel& table = *view(window, "classTable")->model();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.index(0, 0).data().toString(), QStringLiteral("Ewa Zając"));
}

TEST(ResultsWindow, ListsEveryFileWithItsStatus) {
    const ClassFolder fixture;
    ResultsWindow window;
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    const QAbstractItemModel& files = *view(window, "files")->model();
    ASSERT_EQ(files.rowCount(), 7);
    QStringList statuses;
    for (int row = 0; row < files.rowCount(); ++row) {
        statuses.append(files.index(row, 1).data().toString());
    }
    EXPECT_EQ(statuses.filter(QStringLiteral("pominięty")).size(), 2)
        << statuses.join('\n').toStdString();
    EXPECT_EQ(statuses.filter(QStringLiteral("przeczytany")).size(), 5)
        << statuses.join('\n').toStdString();
}

// The panel under the list tells of a file of the reading shown, never of one gone.
TEST(ResultsWindow, AFileChosenBeforeANewReadingIsNotDescribedAfterIt) {
    const ClassFolder fixture;
    ReportFolder other;
    other.report("Ewa_Zając_2026-04-01.txt", {" 2 *  2 =  4 (OK)"});
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    QTableView* files = view(window, "files");
    files->setCurrentIndex(files->model()->index(0, 0));
    auto* details = window.findChild<QPlainTextEdit*>(QStringLiteral("fileDetails"));
    ASSERT_TRUE(details->toPlainText().contains(QString::fromStdString(fixture.folder.path())));

    openAndWait(window, {QString::fromStdString(other.path())});
    EXPECT_FALSE(details->toPlainText().contains(QString::fromStdString(fixture.folder.path())))
        << details->toPlainText().toStdString();
}

// A name from a Windows stick, in its own code page: no valid text, yet it names the file the
// teacher gave.
TEST(ResultsWindow, ReadsAFileWhoseNameIsNoValidText) {
    ReportFolder folder;
    const std::string report = folder.report("\xa3ucja_2026-01-01.txt", {" 2 *  2 =  4 (OK)"});
    ResultsWindow window;
    QSignalSpy shown(&window, &ResultsWindow::shown);
    window.open(std::vector<std::string>{report});
    ASSERT_TRUE(shown.wait(10000));
    ASSERT_EQ(window.results()->reading.files.size(), 1U);
    EXPECT_EQ(window.results()->reading.read(), 1U);
}

TEST(ResultsWindow, GridCellsAndClassRowsReadInWords) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    auto* child = window.findChild<QComboBox*>(QStringLiteral("child"));
    child->setCurrentIndex(child->findText(QStringLiteral("Ania Kowalska")));
    ASSERT_EQ(child->currentText(), QStringLiteral("Ania Kowalska"));

    QTableView* grid = view(window, "grid.multiplication");
    const QString words = accessibleCellName(grid, 6, 7);
    EXPECT_TRUE(words.startsWith(QStringLiteral("7 razy 8: 1 dobrze z 5, ")) &&
                words.contains(QStringLiteral("54 (2 razy)")) &&
                words.contains(QStringLiteral("48")) &&
                words.contains(QStringLiteral("brak odpowiedzi")))
        << words.toStdString();
    const QModelIndex cell = grid->model()->index(6, 7);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("✗ 1/5")) << "a symbol, not the colour alone";
    EXPECT_EQ(accessibleCellName(grid, 6, 9), QStringLiteral("razem 7 razy: 1 dobrze z 5"));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("·")) << "never asked";

    // Every cell of a class table's row says what it is without its header.
    QTableView* table = view(window, "classTable");
    const QStringList ania = rowTexts(*table->model(), 0, Qt::AccessibleTextRole);
    EXPECT_EQ(ania.mid(0, 5), (QStringList{"Ania Kowalska", "1 sesja",
                                           "ostatnia sesja 2 marca 2026", "6 pytań", "2 dobrze"}));
    EXPECT_EQ(ania[5], QStringLiteral("ostatni wynik 33,3 procent"));
    EXPECT_EQ(accessibleCellName(table, 0, 5), ania[5]);
}

// The offscreen screen is 800 x 600, smaller than the window is laid out for.
TEST(ResultsWindow, FitsASmallScreenWithItsTablesShown) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_LT(available.width(), 1180) << "a screen smaller than the window's design";
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

TEST(ResultsWindow, SortsTheTableByFigures) {
    const ClassFolder fixture;
    ResultsWindow window;
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    QTableView* table = view(window, "classTable");
    table->sortByColumn(companion::ClassTableModel::AverageScore, Qt::DescendingOrder);
    const QAbstractItemModel& model = *table->model();
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Celina Wiśniewska"));
    EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("Ania Kowalska"));
}

TEST(ResultsWindow, TakesDroppedFilesAndRefusesOtherDrops) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    const auto drop = [&window](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        return true;
    };
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/wyniki.txt"))}));

    QSignalSpy shown(&window, &ResultsWindow::shown);
    ASSERT_TRUE(drop({QUrl::fromLocalFile(
        QString::fromStdString(fixture.folder.file("Ania_Kowalska_2026-03-02.txt")))}));
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(view(window, "files")->model()->rowCount(), 1);
    // A second drop adds to what is shown.
    ASSERT_TRUE(drop({QUrl::fromLocalFile(
        QString::fromStdString(fixture.folder.file("Bartek_Nowak_2026-03-02.txt")))}));
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(view(window, "classTable")->model()->rowCount(), 2);
}

// Answers the file dialog that opens next: the path typed into its name box, then Enter.
void answerDialog(const QString& path) {
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [watch, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    watch->start(20);
}

TEST(ResultsWindow, WorksByKeyboardAlone) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QSignalSpy shown(&window, &ResultsWindow::shown);
    answerDialog(QString::fromStdString(fixture.folder.path()));
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(shown.count() > 0 || shown.wait(10000));

    // The table has the focus on its first row; the arrows move, Enter chooses a child.
    QTableView* table = view(window, "classTable");
    EXPECT_EQ(QApplication::focusWidget(), table);
    auto* child = window.findChild<QComboBox*>(QStringLiteral("child"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(child->currentText(), QStringLiteral("Cała klasa"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(child->currentText(), QStringLiteral("Bartek Nowak"));

    // Alt and a tab's letter opens it; Tab leaves a table for the next control.
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QTest::keyClick(window.windowHandle(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTableView* grid = view(window, "grid.multiplication");
    ASSERT_EQ(QApplication::focusWidget(), grid) << "the page opened takes the keys at its grid";
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid);
}

TEST(ResultsWindow, OffersToCountTheWholeOfAReportSavedTwice) {
    // The drill saved Ania's drill, then went on for Bartek and saved again.
    const std::vector<std::string> ania = {" 2 *  3 =  6 (OK)", "10 + 10 = 20 (OK)",
                                           "56 :  8 =  7 (OK)"};
    std::vector<std::string> bartek = ania;
    bartek.push_back(" 9 *  9 = 80 (BŁĄD!!!)");
    ReportFolder folder;
    folder.report("Ania_Kowalska_2026-03-02.txt", ania);
    folder.report("Bartek_Nowak_2026-03-02.txt", bartek);
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(folder.path())});

    QTableView* files = view(window, "files");
    auto* ownPart = window.findChild<QCheckBox*>(QStringLiteral("ownPartOnly"));
    files->setCurrentIndex(files->model()->index(0, 0));
    EXPECT_FALSE(ownPart->isVisible()) << "Ania's report is all her own";
    files->setCurrentIndex(files->model()->index(1, 0));
    ASSERT_TRUE(ownPart->isVisible());
    EXPECT_TRUE(ownPart->isChecked());
    const QAbstractItemModel& table = *view(window, "classTable")->model();
    EXPECT_EQ(table.index(1, companion::ClassTableModel::Questions).data().toString(),
              QStringLiteral("1"));

    QSignalSpy shown(&window, &ResultsWindow::shown);
    ownPart->click();
    ASSERT_EQ(shown.count(), 1) << "counted again at once, not read again";
    EXPECT_EQ(table.index(1, companion::ClassTableModel::Questions).data().toString(),
              QStringLiteral("4"));
    EXPECT_TRUE(ownPart->isVisible() && !ownPart->isChecked());
    EXPECT_EQ(files->currentIndex().row(), 1);
}

QAction* action(const ResultsWindow& window, const QString& text) {
    for (QAction* each : window.findChildren<QAction*>()) {
        if (each->text().startsWith(text)) {
            return each;
        }
    }
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

TEST(ResultsWindow, SavesAChildsSheetAsAnA4Pdf) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    QAction* sheet = action(window, QStringLiteral("Zapisz &arkusz"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isEnabled()) << "the class has no sheet of a child";
    auto* child = window.findChild<QComboBox*>(QStringLiteral("child"));
    child->setCurrentIndex(child->findText(QStringLiteral("Celina Wiśniewska")));
    ASSERT_TRUE(sheet->isEnabled());

    const QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("Celina.pdf"));
    answerDialog(path);
    sheet->trigger();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const QString text = support::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Wyniki ćwiczeń: Celina Wiśniewska")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 sesje, od 2026-03-01 do 2026-03-09")))
        << text.toStdString();
    if (const char* keep = std::getenv("COMPANION_KEEP_SHEET")) {
        QFile::copy(path, QString::fromLocal8Bit(keep));
    }
    const QString info = support::runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
}

TEST(ResultsWindow, ExportsThroughTheDialogAndSaysWhyNot) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    const QTemporaryDir out;
    QAction* exportAction = action(window, QStringLiteral("&Eksportuj"));
    ASSERT_NE(exportAction, nullptr);
    ASSERT_TRUE(exportAction->isEnabled());

    answerDialog(out.filePath(QStringLiteral("klasa.csv")));
    exportAction->trigger();
    QFile csv(out.filePath(QStringLiteral("klasa.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith("\xEF\xBB\xBF")) << "the library's CSV";

    // A folder that is not there: the error box names the file and the system's reason.
    QString message;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&message, &boxWatch] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
            boxWatch.stop();
        }
    });
    boxWatch.start(20);
    answerDialog(out.filePath(QStringLiteral("brak/klasa.xlsx")));
    exportAction->trigger();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nie zapisano ")) &&
                message.contains(QStringLiteral("klasa.xlsx")))
        << message.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"klasa.csv"});
}

// The teacher picks a report read as the file to write and says yes to replacing it, by a slip
// of the hand: neither the export nor the sheet takes the report's place.
TEST(ResultsWindow, WritesNoExportOrSheetOverAReportRead) {
    const ClassFolder fixture;
    ResultsWindow window;
    window.show();
    openAndWait(window, {QString::fromStdString(fixture.folder.path())});
    auto* child = window.findChild<QComboBox*>(QStringLiteral("child"));
    child->setCurrentIndex(child->findText(QStringLiteral("Ania Kowalska")));
    const QString report = QString::fromStdString(fixture.folder.path()) +
                           QStringLiteral("/Ania_Kowalska_2026-03-02.txt");
    QFile original(report);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    QStringList errors;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&errors] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        if (QAbstractButton* replace = box->button(QMessageBox::Yes)) {
            replace->click();
        } else {
            errors.append(box->text());
            box->accept();
        }
    });
    boxWatch.start(20);
    for (const QString& name : {QStringLiteral("&Eksportuj"), QStringLiteral("Zapisz &arkusz")}) {
        QAction* write = action(window, name);
        ASSERT_NE(write, nullptr);
        answerDialog(report);
        write->trigger();
    }
    ASSERT_EQ(errors.size(), 2) << errors.join(QStringLiteral(" | ")).toStdString();
    for (const QString& error : errors) {
        EXPECT_TRUE(error.contains(QStringLiteral("czytanych plików"))) << error.toStdString();
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/window/results_window.h"

#include "companion/files_read.h"
#include "companion/models/cell_look.h"
#include "companion/sheet/child_sheet.h"
#include "companion/views/progress_chart.h"
#include "companion/window/opening.h"
#include "drill/error.h"
#include "files/save_file.h"
#include "reading/export.h"
#include "reading/progress.h"
#include "window/message_boxes.h"
#include "window/print/print.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <stdexcept>

namespace companion {

namespace {

const QString companionTitle = QStringLiteral("Tarvelio – wyniki klasy");
const QString wholeClass = QStringLiteral("Cała klasa");

// Tab leaves a table for the next control; the arrows move within it.
QTableView* makeView(QWidget* parent, const QString& objectName, const QString& accessibleName) {
    auto* view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setTabKeyNavigation(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    return view;
}

QTableView* makeGridView(QWidget* parent, const QString& objectName,
                         const QString& accessibleName) {
    QTableView* view = makeView(parent, objectName, accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->verticalHeader()->setVisible(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

QLabel* legend(QWidget* parent) {
    QString text;
    for (const Mastery kind :
         {Mastery::Known, Mastery::Shaky, Mastery::Missed, Mastery::NotAsked}) {
        const QColor colour = masteryColour(kind);
        text += QStringLiteral(
                    "<span style=\"background-color:%1;\">&nbsp;%2&nbsp;</span>&nbsp;&nbsp; ")
                    .arg(colour.name(), masteryLegend(kind).toHtmlEscaped());
    }
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// The panel under a grid tells the current cell in full.
void followCurrentCell(QTableView* view, QLabel* details) {
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, details,
                     [details](const QModelIndex& current) {
                         details->setText(current.data(GridModel::DetailsRole).toString());
                     });
}

void showError(QWidget& window, const QString& what, const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, companionTitle,
                    what + QStringLiteral(": ") + QString::fromUtf8(error.what()), QMessageBox::Ok,
                    &window);
    window::runModal(box, window);
}

// A report the teacher would lose to the file written: refused, as on the command line.
bool refuseOverAFileRead(QWidget& window, const QString& path, const reading::Reading& read) {
    if (!isOneOfTheFilesRead(QFile::encodeName(path).toStdString(), read)) {
        return false;
    }
    showError(window, QStringLiteral("Nie zapisano %1").arg(QDir::toNativeSeparators(path)),
              std::runtime_error("to jeden z czytanych plików, który zapis by zastąpił"));
    return true;
}

} // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(companionTitle);
    setAcceptDrops(true);
    sortedTable_.setSourceModel(&table_);
    sortedTable_.setSortRole(ClassTableModel::SortRole);
    sortedTable_.setSortLocaleAware(true);
    buildActions();

    auto* content = new QSplitter(Qt::Horizontal);
    content->addWidget(buildFilesPane());
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* chooser = new QHBoxLayout;
    childBox_ = new QComboBox;
    childBox_->setObjectName(QStringLiteral("child"));
    childBox_->setAccessibleName(QStringLiteral("uczeń"));
    auto* childLabel = new QLabel(QStringLiteral("&Uczeń:"));
    childLabel->setBuddy(childBox_);
    chooser->addWidget(childLabel);
    chooser->addWidget(childBox_, 1);
    rightLayout->addLayout(chooser);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(buildClassPage(), QStringLiteral("&Klasa"));
    tabs_->addTab(
        buildGridPage(multiplicationView_, multiplicationDetails_,
                      QStringLiteral("Wiersze: pierwszy czynnik, kolumny: drugi czynnik.")),
        QStringLiteral("&Mnożenie"));
    tabs_->addTab(
        buildGridPage(
            divisionView_, divisionDetails_,
            QStringLiteral(
                "Wiersze: dzielnik, kolumny: iloraz (56 : 8 jest w wierszu 8, kolumnie 7).")),
        QStringLiteral("&Dzielenie"));
    auto* tens = new QWidget;
    auto* tensLayout = new QHBoxLayout(tens);
    tensLayout->addWidget(buildGridPage(additionView_, additionDetails_,
                                        QStringLiteral("Dodawanie według dziesiątki sumy.")));
    tensLayout->addWidget(buildGridPage(subtractionView_, subtractionDetails_,
                                        QStringLiteral("Odejmowanie według dziesiątki odjemnej.")));
    tabs_->addTab(tens, QStringLiteral("Dod&awanie i odejmowanie"));
    tabs_->addTab(buildProgressPage(), QStringLiteral("P&ostępy"));
    // A page opened by its letter takes the keys at its table, as the user goes on to read it;
    // arrows on the tabs themselves leave the focus there.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        QWidget* const views[] = {tableView_, multiplicationView_, divisionView_, additionView_,
                                  progressView_};
        if (!tabs_->tabBar()->hasFocus() && page >= 0 &&
            page < static_cast<int>(std::size(views)) && views[page]->isVisible()) {
            views[page]->setFocus();
        }
    });
    rightLayout->addWidget(tabs_, 1);
    content->addWidget(right);
    content->setStretchFactor(1, 3);
    content->setSizes({420, 760});

    multiplicationView_->setObjectName(QStringLiteral("grid.multiplication"));
    multiplicationView_->setAccessibleName(QStringLiteral("tabliczka mnożenia"));
    multiplicationView_->setModel(&multiplication_);
    divisionView_->setObjectName(QStringLiteral("grid.division"));
    divisionView_->setAccessibleName(QStringLiteral("tabliczka dzielenia"));
    divisionView_->setModel(&division_);
    additionView_->setObjectName(QStringLiteral("grid.addition"));
    additionView_->setAccessibleName(QStringLiteral("dodawanie"));
    additionView_->setModel(&addition_);
    subtractionView_->setObjectName(QStringLiteral("grid.subtraction"));
    subtractionView_->setAccessibleName(QStringLiteral("odejmowanie"));
    subtractionView_->setModel(&subtraction_);
    followCurrentCell(multiplicationView_, multiplicationDetails_);
    followCurrentCell(divisionView_, divisionDetails_);
    followCurrentCell(additionView_, additionDetails_);
    followCurrentCell(subtractionView_, subtractionDetails_);

    // Before the first reading: what to do, and a button that does it.
    auto* start = new QWidget;
    auto* startLayout = new QVBoxLayout(start);
    auto* hint = new QLabel(QStringLiteral(
        "Otwórz folder z zapisanymi wynikami klasy albo przeciągnij tu pliki lub foldery."));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    auto* openButton = new QPushButton(QStringLiteral("&Otwórz folder…"));
    openButton->setObjectName(QStringLiteral("openFolder"));
    connect(openButton, &QPushButton::clicked, this, [this] { open(askForFolder(*this)); });
    startLayout->addStretch();
    startLayout->addWidget(hint);
    startLayout->addWidget(openButton, 0, Qt::AlignCenter);
    startLayout->addStretch();

    pages_ = new QStackedWidget;
    pages_->addWidget(start);
    pages_->addWidget(content);
    setCentralWidget(pages_);

    connect(&reader_, &Reader::done, this, &ResultsWindow::display);
    connect(childBox_, &QComboBox::currentIndexChanged, this, &ResultsWindow::showChild);
    // Enter or a double click on a child's row shows that child's grids and progress; moving
    // through the rows only reads them.
    connect(tableView_, &QAbstractItemView::activated, this, &ResultsWindow::chooseChildOfRow);
    connect(fileView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ResultsWindow::showFile);
    connect(ownPartBox_, &QCheckBox::toggled, this, &ResultsWindow::countOwnPartOnly);
    statusBar()->showMessage(QStringLiteral("Nic jeszcze nie wczytano."));
    resize(1180, 760);
    openButton->setFocus();
}

ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::buildActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Plik"));
    QAction* openFolder = file->addAction(QStringLiteral("Otwórz &folder…"), this,
                                          [this] { open(askForFolder(*this)); });
    openFolder->setShortcut(QKeySequence::Open);
    QAction* openFiles = file->addAction(QStringLiteral("Otwórz &pliki…"), this,
                                         [this] { open(askForFiles(*this)); });
    openFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QAction* addFiles =
        file->addAction(QStringLiteral("&Dodaj pliki…"), this, [this] { add(askForFiles(*this)); });
    addFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    file->addSeparator();
    exportAction_ = file->addAction(QStringLiteral("&Eksportuj do arkusza…"), this,
                                    &ResultsWindow::exportResults);
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    sheetAction_ = file->addAction(QStringLiteral("Zapisz &arkusz ucznia jako PDF…"), this,
                                   &ResultsWindow::saveSheet);
    sheetAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    printAction_ =
        file->addAction(QStringLiteral("&Drukuj arkusz ucznia…"), this, &ResultsWindow::printSheet);
    printAction_->setShortcut(QKeySequence::Print);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Zakończ"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exportAction_->setEnabled(false);
    sheetAction_->setEnabled(false);
    printAction_->setEnabled(false);
}

QWidget* ResultsWindow::buildFilesPane() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    fileView_ = makeView(pane, QStringLiteral("files"), QStringLiteral("pliki"));
    fileView_->setModel(&files_);
    fileView_->horizontalHeader()->setStretchLastSection(true);
    auto* label = new QLabel(QStringLiteral("Pl&iki i ich stan:"));
    label->setBuddy(fileView_);
    fileDetails_ = new QPlainTextEdit(pane);
    fileDetails_->setObjectName(QStringLiteral("fileDetails"));
    fileDetails_->setAccessibleName(QStringLiteral("szczegóły pliku"));
    fileDetails_->setReadOnly(true);
    fileDetails_->setTabChangesFocus(true);
    fileDetails_->setMaximumHeight(fileDetails_->fontMetrics().lineSpacing() * 7);
    // A report saved a second time in one drill begins with the earlier child's history.
    ownPartBox_ = new QCheckBox(QStringLiteral("Licz tylko &własną część pliku"), pane);
    ownPartBox_->setObjectName(QStringLiteral("ownPartOnly"));
    ownPartBox_->setToolTip(QStringLiteral("Historia tego pliku zaczyna się historią innego pliku; "
                                           "bez zaznaczenia liczona jest cała."));
    ownPartBox_->setVisible(false);
    layout->addWidget(label);
    layout->addWidget(fileView_, 1);
    layout->addWidget(fileDetails_);
    layout->addWidget(ownPartBox_);
    return pane;
}

QWidget* ResultsWindow::buildClassPage() {
    tableView_ = makeView(nullptr, QStringLiteral("classTable"), QStringLiteral("tabela klasy"));
    tableView_->setModel(&sortedTable_);
    tableView_->setSortingEnabled(true);
    tableView_->sortByColumn(ClassTableModel::Child, Qt::AscendingOrder);
    tableView_->horizontalHeader()->setStretchLastSection(true);
    return tableView_;
}

QWidget* ResultsWindow::buildGridPage(QTableView*& view, QLabel*& details, const QString& axes) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    view = makeGridView(page, {}, {});
    auto* axesLabel = new QLabel(axes, page);
    axesLabel->setWordWrap(true);
    details = new QLabel(page);
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->setMinimumHeight(details->fontMetrics().lineSpacing() * 2);
    layout->addWidget(axesLabel);
    layout->addWidget(view, 1);
    layout->addWidget(details);
    layout->addWidget(legend(page));
    return page;
}

QWidget* ResultsWindow::buildProgressPage() {
    progressPages_ = new QStackedWidget;
    auto* choose = new QLabel(QStringLiteral("Wybierz ucznia, by zobaczyć jego postępy."));
    choose->setAlignment(Qt::AlignCenter);
    progressPages_->addWidget(choose);
    auto* split = new QSplitter(Qt::Horizontal);
    chart_ = new ProgressChart(split);
    chart_->setObjectName(QStringLiteral("progressChart"));
    progressView_ =
        makeView(split, QStringLiteral("progressTable"), QStringLiteral("tabela postępów"));
    progressView_->setModel(&progress_);
    progressView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    split->addWidget(chart_);
    split->addWidget(progressView_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    progressPages_->addWidget(split);
    return progressPages_;
}

namespace {

std::vector<std::string> fileNames(const QStringList& paths) {
    std::vector<std::string> names;
    for (const QString& path : paths) {
        names.push_back(QFile::encodeName(path).toStdString());
    }
    return names;
}

} // namespace

void ResultsWindow::open(const QStringList& paths) {
    open(fileNames(paths));
}

void ResultsWindow::open(std::vector<std::string> paths) {
    if (paths.empty()) {
        return;
    }
    paths_ = std::move(paths);
    readPaths();
}

void ResultsWindow::add(const QStringList& paths) {
    bool added = false;
    for (std::string& path : fileNames(paths)) {
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(std::move(path));
            added = true;
        }
    }
    if (added) {
        readPaths();
    }
}

void ResultsWindow::readPaths() {
    statusBar()->showMessage(QStringLiteral("Czytam pliki…"));
    reader_.read(paths_);
}

void ResultsWindow::display(std::shared_ptr<const ClassResults> results) {
    const std::optional<std::string> chosen = chosenChild();
    // The views let go of the old reading before it goes.
    files_.setReading(&results->reading);
    table_.setTable(&results->table);
    results_ = std::move(results);
    // A new list has no current file, and its panel tells of none.
    showFile(fileView_->currentIndex());

    {
        // The chooser is refilled quietly, and the grids follow once.
        const QSignalBlocker quiet(childBox_);
        childBox_->clear();
        childBox_->addItem(wholeClass);
        for (const reading::ChildRow& row : results_->table.rows) {
            childBox_->addItem(QString::fromStdString(row.child),
                               QString::fromStdString(row.childKey));
        }
        if (chosen) {
            childBox_->setCurrentIndex(
                std::max(0, childBox_->findData(QString::fromStdString(*chosen))));
        }
    }
    showChild();

    const reading::Reading& read = results_->reading;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(results_->took).count();
    statusBar()->showMessage(
        QStringLiteral("Plików: %1, przeczytane: %2, pominięte: %3, dzieci: %4 (%5 ms)")
            .arg(read.files.size())
            .arg(read.read())
            .arg(read.skipped())
            .arg(results_->table.rows.size())
            .arg(ms));
    exportAction_->setEnabled(read.read() > 0);
    // The names as wide as they need, leaving the statuses in sight.
    fileView_->resizeColumnToContents(FileListModel::Name);
    fileView_->setColumnWidth(FileListModel::Name,
                              std::min(fileView_->columnWidth(FileListModel::Name),
                                       fileView_->fontMetrics().averageCharWidth() * 34));
    tableView_->resizeColumnsToContents();
    const bool first = pages_->currentIndex() == 0;
    pages_->setCurrentIndex(1);
    if (first) {
        tableView_->setFocus();
    }
    emit shown();
}

std::optional<std::string> ResultsWindow::chosenChild() const {
    const QVariant key = childBox_->currentData();
    if (!key.isValid()) {
        return std::nullopt;
    }
    return key.toString().toStdString();
}

void ResultsWindow::showChild() {
    if (!results_) {
        return;
    }
    const std::optional<std::string> child = chosenChild();
    const bool forClass = !child;
    const reading::FactGrids* grids = &results_->classGrids;
    if (child) {
        childGrids_ = reading::factGrids(results_->reading, child);
        grids = &childGrids_;
    }
    multiplication_.setForClass(forClass);
    division_.setForClass(forClass);
    addition_.setForClass(forClass);
    subtraction_.setForClass(forClass);
    multiplication_.setGrid(&grids->multiplication);
    division_.setGrid(&grids->division);
    addition_.setGrid(&grids->addition);
    subtraction_.setGrid(&grids->subtraction);
    for (QLabel* details :
         {multiplicationDetails_, divisionDetails_, additionDetails_, subtractionDetails_}) {
        details->clear();
    }
    progress_.setProgress(child ? reading::progress(results_->reading, *child)
                                : std::vector<reading::ProgressPoint>{});
    chart_->setData(progress_.chartData());
    progressPages_->setCurrentIndex(child ? 1 : 0);
    sheetAction_->setEnabled(child.has_value());
    printAction_->setEnabled(child.has_value());
}

void ResultsWindow::chooseChildOfRow(const QModelIndex& index) {
    const reading::ChildRow* row = table_.child(sortedTable_.mapToSource(index).row());
    if (row) {
        childBox_->setCurrentIndex(
            std::max(0, childBox_->findData(QString::fromStdString(row->childKey))));
    }
}

void ResultsWindow::exportResults() {
    if (!results_) {
        return;
    }
    const QString workbook = QStringLiteral("Skoroszyt (*.xlsx)");
    const QString csv = QStringLiteral("Tabela klasy CSV (*.csv)");
    QFileDialog dialog(this, QStringLiteral("Eksportuj wyniki"), QDir::currentPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({workbook, csv});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, csv](const QString& filter) {
        dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    if (window::runModal(dialog, *this) != QDialog::Accepted) {
        return;
    }
    const QString path = dialog.selectedFiles().front();
    if (refuseOverAFileRead(*this, path, results_->reading)) {
        return;
    }
    const bool asCsv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
                       (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) &&
                        dialog.selectedNameFilter() == csv);
    // A school's workbook takes seconds: it is written on a thread of its own while the window
    // goes on answering, from the reading of this moment, which a new one cannot take away.
    const std::string name = QFile::encodeName(path).toStdString();
    const std::shared_ptr<const ClassResults> results = results_;
    std::exception_ptr failure;
    QEventLoop written;
    QThread* thread = QThread::create([&] {
        try {
            asCsv ? reading::exportCsv(name, results->reading)
                  : reading::exportXlsx(name, results->reading);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    connect(thread, &QThread::finished, &written, &QEventLoop::quit);
    exportAction_->setEnabled(false);
    statusBar()->showMessage(QStringLiteral("Zapisuję %1…").arg(QDir::toNativeSeparators(path)));
    thread->start();
    written.exec();
    thread->wait();
    delete thread;
    exportAction_->setEnabled(results_ && results_->reading.read() > 0);
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        statusBar()->clearMessage();
        showError(*this, QStringLiteral("Nie zapisano %1").arg(QDir::toNativeSeparators(path)),
                  error);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Zapisano: %1").arg(QDir::toNativeSeparators(path)));
}

std::optional<ChildSheet> ResultsWindow::chosenSheet() const {
    const std::optional<std::string> child = chosenChild();
    if (!results_ || !child) {
        return std::nullopt;
    }
    const auto row = std::find_if(results_->table.rows.begin(), results_->table.rows.end(),
                                  [&](const reading::ChildRow& r) { return r.childKey == *child; });
    if (row == results_->table.rows.end()) {
        return std::nullopt;
    }
    return sheetOf(*row, childGrids_, progress_.points());
}

void ResultsWindow::saveSheet() {
    const std::optional<ChildSheet> sheet = chosenSheet();
    if (!sheet) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Zapisz arkusz ucznia"), QDir::currentPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QString::fromStdString(sheet->row.child) + QStringLiteral(".pdf"));
    if (window::runModal(dialog, *this) != QDialog::Accepted) {
        return;
    }
    const QString path = dialog.selectedFiles().front();
    if (refuseOverAFileRead(*this, path, results_->reading)) {
        return;
    }
    try {
        const QByteArray pdf = childSheetPdf(*sheet);
        files::saveFile(QFile::encodeName(path).toStdString(),
                        [&pdf] { return pdf.toStdString(); });
    } catch (const std::exception& error) {
        showError(*this, QStringLiteral("Nie zapisano %1").arg(QDir::toNativeSeparators(path)),
                  error);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Zapisano: %1").arg(QDir::toNativeSeparators(path)));
}

// Printed as the drill prints: laid out on the default queue's paper, in one conversation with
// the print server whose every step is bounded, with a box that can cancel it.
void ResultsWindow::printSheet() {
    const std::optional<ChildSheet> sheet = chosenSheet();
    if (!sheet) {
        return;
    }
    bool printed = false;
    try {
        printed = window::printLoaded(
            *this, "Wyniki: " + sheet->row.child, [&sheet](const window::PrintPage& page) {
                QByteArray pdf = childSheetPdf(*sheet, page.layout, page.resolution);
                const qint64 end = pdf.size();
                return window::LaidOutDocument{std::move(pdf), {end}};
            });
    } catch (const std::exception& error) {
        showError(*this, QStringLiteral("Nie wydrukowano arkusza"), error);
        return;
    }
    statusBar()->showMessage(printed ? QStringLiteral("Arkusz wysłano do drukarki.")
                                     : QStringLiteral("Drukowanie anulowano."));
}

void ResultsWindow::showFile(const QModelIndex& current) {
    const reading::ReportFile* file =
        results_ && current.isValid()
            ? &results_->reading.files[static_cast<std::size_t>(current.row())]
            : nullptr;
    fileDetails_->setPlainText(file ? FileListModel::details(*file) : QString());
    const bool beginsWithOther =
        file &&
        std::any_of(file->remarks.begin(), file->remarks.end(), [](const reading::Remark& r) {
            return r.kind == reading::RemarkKind::BeginsWithOther;
        });
    const QSignalBlocker quiet(ownPartBox_);
    ownPartBox_->setVisible(beginsWithOther);
    ownPartBox_->setChecked(file && file->ownPartOnly);
}

// Counted again from what was read: the files are not read anew.
void ResultsWindow::countOwnPartOnly(bool ownPartOnly) {
    const QModelIndex current = fileView_->currentIndex();
    if (!results_ || !current.isValid()) {
        return;
    }
    auto results = std::make_shared<ClassResults>(*results_);
    results->reading.files[static_cast<std::size_t>(current.row())].ownPartOnly = ownPartOnly;
    results->table = reading::classTable(results->reading);
    results->classGrids = reading::factGrids(results->reading, std::nullopt);
    display(std::move(results));
    fileView_->setCurrentIndex(current);
    ownPartBox_->setFocus();
}

void ResultsWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPaths(*event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void ResultsWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(*event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    add(paths);
}

} // namespace companion

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's companion in Qt 6 Widgets: this window shows what the reading library
// (reading/) returns, read on a thread of its own (reader.h), through the models in
// companion/models and the chart in companion/views; the child's sheet is drawn in
// companion/sheet. The command line (companion/command_line.h) needs none of it.

#include "companion/models/class_table_model.h"
#include "companion/models/file_list_model.h"
#include "companion/models/grid_models.h"
#include "companion/models/progress_model.h"
#include "companion/sheet/child_sheet.h"
#include "companion/window/reader.h"
#include "window/screen_fit.h"

#include <QMainWindow>
#include <QSortFilterProxyModel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace companion {

class ProgressChart;

class ResultsWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit ResultsWindow(QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // Reads the files and folders in place of those shown.
    void open(const QStringList& paths);
    // The program's arguments as given: a name that is no valid text still names its file.
    void open(std::vector<std::string> paths);
    // Reads them beside those shown.
    void add(const QStringList& paths);
    // What is shown; none before the first reading has come.
    const ClassResults* results() const { return results_.get(); }

  signals:
    // A reading is on screen.
    void shown();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildActions();
    QWidget* buildFilesPane();
    QWidget* buildClassPage();
    QWidget* buildGridPage(QTableView*& view, QLabel*& details, const QString& axes);
    QWidget* buildProgressPage();
    void display(std::shared_ptr<const ClassResults> results);
    void showChild();
    std::optional<std::string> chosenChild() const;
    void chooseChildOfRow(const QModelIndex& index);
    void exportResults();
    void saveSheet();
    void printSheet();
    // The chosen child's sheet; none for the class.
    std::optional<ChildSheet> chosenSheet() const;
    void readPaths();
    void showFile(const QModelIndex& current);
    void countOwnPartOnly(bool ownPartOnly);

    Reader reader_;
    std::vector<std::string> paths_;
    std::shared_ptr<const ClassResults> results_;
    reading::FactGrids childGrids_;

    FileListModel files_;
    ClassTableModel table_;
    QSortFilterProxyModel sortedTable_;
    TimesGridModel multiplication_;
    TimesGridModel division_;
    TensGridModel addition_;
    TensGridModel subtraction_;
    ProgressModel progress_;

    QStackedWidget* pages_ = nullptr;
    QTableView* fileView_ = nullptr;
    QPlainTextEdit* fileDetails_ = nullptr;
    QCheckBox* ownPartBox_ = nullptr;
    QComboBox* childBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableView* tableView_ = nullptr;
    QTableView* multiplicationView_ = nullptr;
    QTableView* divisionView_ = nullptr;
    QTableView* additionView_ = nullptr;
    QTableView* subtractionView_ = nullptr;
    QLabel* multiplicationDetails_ = nullptr;
    QLabel* divisionDetails_ = nullptr;
    QLabel* additionDetails_ = nullptr;
    QLabel* subtractionDetails_ = nullptr;
    QStackedWidget* progressPages_ = nullptr;
    QTableView* progressView_ = nullptr;
    ProgressChart* chart_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* sheetAction_ = nullptr;
    QAction* printAction_ = nullptr;
    // Laid out for a large screen; a small one gets it moved and shrunk to fit.
    window::ScreenFit screenFit_{*this};
};

} // namespace companion

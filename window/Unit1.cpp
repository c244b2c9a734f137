// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"

#include "report/report_lines.h"
#include "report/save.h"
#include "window/accessibility/accessibility.h"
#include "window/accessibility/announcer.h"
#include "window/controls/history_box.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"
#include "window/design.h"
#include "window/focus_frame.h"
#include "window/fonts/fonts.h"
#include "window/message_boxes.h"
#include "window/print/printing.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace window {

TForm1::TForm1()
    : model(*this), binder_(*this, guard_),
      keyPreview_(*this,
                  [this](char32_t key) {
                      bool handled = true;
                      guard_([&] { handled = model.FormKeyPress(key); });
                      return handled;
                  }),
      scrollArea_(new QScrollArea(this)) {
    // Before any widget is named: a widget's interface is made when first asked for, and kept.
    installAccessibleInterfaces();
    setWindowTitle(formCaption);
    move(formPosition);
    resize(formClientSize);
    setBackgroundRole(QPalette::Button);

    auto* area = new QWidget;
    area->setFixedSize(formControlsArea);
    area->setFont(designFont(formFont));
    buildControls(*area);
    announcer_ = new Announcer(*this, model, *binder_.widget(model.Lop),
                               *static_cast<TimeBar*>(binder_.widget(model.czas)));
    showFocusFrameAlways(*this);
    scrollArea_->setWidget(area);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    countdown_ = std::make_unique<Countdown>(
        model, *static_cast<TimeBar*>(binder_.widget(model.czas)), guard_);
    readDecimalSeparator();
    guard_([this] { model.FormCreate(); });
}

// The widgets go first: none of them may reach the drill while it is taken down.
TForm1::~TForm1() {
    delete scrollArea_;
}

void TForm1::buildControls(QWidget& area) {
    const auto& controls = model.controls();
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (std::size_t i = 0; i < formDesign.size(); ++i) {
        QWidget* widget = binder_.add(formDesign[i], *controls[i], &area);
        if (formDesign[i].tabOrder >= 0)
            tabOrder.emplace_back(formDesign[i].tabOrder, widget);
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    czasMaxBox_ = static_cast<SpinBox*>(binder_.widget(model.CzasMax));
    historyBox_ = static_cast<const HistoryBox*>(binder_.widget(model.Memo1));
    const std::pair<const drill::Control&, void (drill::Drill::*)()> drillClicks[] = {
        {model.B0, &drill::Drill::B0Click},         {model.B1, &drill::Drill::B1Click},
        {model.B2, &drill::Drill::B2Click},         {model.B3, &drill::Drill::B3Click},
        {model.B4, &drill::Drill::B4Click},         {model.B5, &drill::Drill::B5Click},
        {model.B6, &drill::Drill::B6Click},         {model.B7, &drill::Drill::B7Click},
        {model.B8, &drill::Drill::B8Click},         {model.B9, &drill::Drill::B9Click},
        {model.BEnter, &drill::Drill::BEnterClick}, {model.Bksp, &drill::Drill::BkspClick},
        {model.BStart, &drill::Drill::BStartClick}, {model.Bpauza, &drill::Drill::BpauzaClick},
    };
    for (const auto& click : drillClicks)
        wireClick(click.first, [this, handler = click.second] { (model.*handler)(); });
    wireClick(model.BKoniec, [this] { BKoniecClick(); });
    wireClick(model.Bdruk, [this] { BdrukClick(); });
    wireClick(model.Bzapisz, [this] { BzapiszClick(); });
}

void TForm1::wireClick(const drill::Control& button, std::function<void()> handler) {
    connect(static_cast<QPushButton*>(binder_.widget(button)), &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { guard_(handler); });
}

void TForm1::BKoniecClick() {
    if (askToConfirm(*this, "Jestes pewien?", QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No) == QMessageBox::Yes)
        close();
}

void TForm1::BdrukClick() {
    const auto answer =
        askToConfirm(*this, "Czy wydrukować wyniki?",
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    if (answer == QMessageBox::Yes)
        printOnDefaultPrinter(reportLines());
    close();
}

void TForm1::BzapiszClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Not the folder Qt remembers from an earlier dialog, of this run or another program's.
    dialog.setDirectory(QDir::currentPath());
    if (!saveFileName_.isEmpty())
        dialog.selectFile(saveFileName_);
    if (runModal(dialog, *this) != QDialog::Accepted)
        return;
    saveFileName_ = dialog.selectedFiles().front();
    report::save(QFile::encodeName(saveFileName_).toStdString(), reportLines());
    announcer_->reportSaved();
}

// Read when the user has confirmed, so that a time-out behind the box is counted.
std::vector<std::string> TForm1::reportLines() const {
    return report::reportLines(model.pyt, model.odpok, model.Memo1.lines(),
                               decimalSeparator_.toStdString());
}

// With the window active, the window itself takes the focus; behind a box the window only
// forgets its focused control, and its next activation chooses one.
void TForm1::focusWindow() {
    if (isActiveWindow()) {
        setFocus();
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

// Qt paints every changed widget together once the handler is done; bringUpToDate() makes sure
// that happens before the next input.
void TForm1::repaint(const drill::Control&) {
    repaintWanted_ = true;
}

void TForm1::repaintWindow() {
    repaintWanted_ = true;
}

// Before a handler runs: the ticks due first, then what the last handler changed on screen.
void TForm1::bringUpToDate() {
    countdown_->catchUp();
    if (std::exchange(repaintWanted_, false))
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

// The box answers once it is built; while it is being built it shows nothing yet.
std::vector<std::size_t> TForm1::historyLineBreaks(std::string_view paragraph) const {
    return historyBox_ ? historyBox_->lineBreaks(paragraph) : std::vector<std::size_t>{};
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
               (!focusWidget() || focusWidget() == this)) {
        // No control has the focus: the first enabled one in tab order takes it.
        focusNextChild();
    }
}

void TForm1::readDecimalSeparator() {
    decimalSeparator_ = QLocale::system().decimalPoint();
    if (decimalSeparator_.isEmpty())
        decimalSeparator_ = ".";
    czasMaxBox_->setDecimalSeparator(decimalSeparator_.toUcs4().front());
}

// Closing ends the program at once; no tick may judge an answer behind the closed window.
void TForm1::closeEvent(QCloseEvent* event) {
    countdown_->stop();
    event->accept();
}

} // namespace window

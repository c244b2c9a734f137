// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"

#include "report/report_lines.h"
#include "window/accessibility/accessibility.h"
#include "window/accessibility/announcer.h"
#include "window/background_save.h"
#include "window/controls/history_box.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"
#include "window/design.h"
#include "window/focus_frame.h"
#include "window/fonts/application_font_scope.h"
#include "window/fonts/fonts.h"
#include "window/message_boxes.h"
#include "window/print/print.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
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
    const QFont shown = designFont(formFont);
    const ApplicationFontScope building(shown);
    // Before any widget is named: a widget's interface is made when first asked for, and kept.
    installAccessibleInterfaces(*this, model);
    setWindowTitle(formCaption);
    move(formPosition);
    resize(formClientSize);
    setBackgroundRole(QPalette::Button);

    // The scroll area too: its size is measured in its font.
    setFont(shown);
    auto* area = new QWidget;
    // Its widgets are made while it is still a window of its own.
    installAccessibleInterfaces(*area, model);
    area->setFixedSize(formControlsArea);
    buildControls(*area);
    new Announcer(*this, model, binder_.widget(model.Lop));
    showFocusFrameAlways(*this);
    scrollArea_->setWidget(area);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    countdown_ = std::make_unique<Countdown>(model, binder_.widget(model.czas), guard_);
    countdown_->setInputInFlight([this]() -> std::optional<std::chrono::nanoseconds> {
        return beforeInput_.oldestInFlight();
    });
    readDecimalSeparator();
    guard_([this] { model.FormCreate(); });
}

// The widgets go first: none of them may reach the drill while it is taken down.
TForm1::~TForm1() {
    delete scrollArea_;
}

void TForm1::buildControls(QWidget& area) {
    binder_.build(model, area);

    czasMaxBox_ = &binder_.widget(model.CzasMax);
    historyBox_ = &binder_.widget(model.Memo1);
    const std::pair<const drill::TButton&, void (drill::Drill::*)()> drillClicks[] = {
        {model.B0, &drill::Drill::B0Click},         {model.B1, &drill::Drill::B1Click},
        {model.B2, &drill::Drill::B2Click},         {model.B3, &drill::Drill::B3Click},
        {model.B4, &drill::Drill::B4Click},         {model.B5, &drill::Drill::B5Click},
        {model.B6, &drill::Drill::B6Click},         {model.B7, &drill::Drill::B7Click},
        {model.B8, &drill::Drill::B8Click},         {model.B9, &drill::Drill::B9Click},
        {model.BEnter, &drill::Drill::BEnterClick}, {model.Bksp, &drill::Drill::BkspClick},
        {model.BStart, &drill::Drill::BStartClick}, {model.Bpauza, &drill::Drill::BpauzaClick},
    };
    for (const auto& click : drillClicks) {
        wireClick(click.first, [this, handler = click.second] { (model.*handler)(); });
    }
    wireClick(model.BKoniec, [this] { BKoniecClick(); });
    wireClick(model.Bdruk, [this] { BdrukClick(); });
    wireClick(model.Bzapisz, [this] { BzapiszClick(); });
}

// A screen reader's press action clicks a tenth of a second later, even when the button has
// been disabled meanwhile, and reaches a window behind a box: neither a mouse nor a key could.
void TForm1::wireClick(const drill::TButton& button, std::function<void()> handler) {
    connect(&binder_.widget(button), &QPushButton::clicked, this,
            [this, &button, handler = std::move(handler)] {
                const QWidget* modal = QApplication::activeModalWidget();
                if (button.enabled() && (!modal || modal == this)) {
                    guard_(handler);
                }
            });
}

void TForm1::BKoniecClick() {
    if (askToConfirm(*this, "Jestes pewien?", QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No) == QMessageBox::Yes) {
        close();
    }
}

void TForm1::BdrukClick() {
    const auto answer =
        askToConfirm(*this, "Czy wydrukować wyniki?",
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        return;
    }
    if (answer == QMessageBox::Yes) {
        // The countdown stands still while the job runs, and goes on if nothing was printed.
        countdown_->catchUp();
        const auto resume = [this, ticking = model.Timer.enabled()] {
            model.Timer.setEnabled(ticking);
        };
        model.Timer.setEnabled(false);
        bool printed = false;
        try {
            printed = printReport(*this, reportLines());
        } catch (...) {
            resume();
            throw;
        }
        if (!printed) {
            resume();
            return;
        }
    }
    close();
}

namespace {

// Stops the timer for the life of the object; then it runs again if it ran before.
class ScopedPause {
  public:
    explicit ScopedPause(drill::TTimer& timer) : timer_(timer), ticking_(timer.enabled()) {
        timer_.setEnabled(false);
    }
    ~ScopedPause() { timer_.setEnabled(ticking_); }
    ScopedPause(const ScopedPause&) = delete;
    ScopedPause& operator=(const ScopedPause&) = delete;

  private:
    drill::TTimer& timer_;
    bool ticking_;
};

} // namespace

void TForm1::BzapiszClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    nameFieldsByTheirLabels(dialog);
    // Not the folder Qt remembers from an earlier dialog, of this run or another program's.
    dialog.setDirectory(QDir::currentPath());
    if (!saveFileName_.isEmpty()) {
        dialog.selectFile(saveFileName_);
    }
    if (runModal(dialog, *this) != QDialog::Accepted) {
        return;
    }
    saveFileName_ = dialog.selectedFiles().front();
    // The countdown stands still while the file is written, as while a report is printed.
    countdown_->catchUp();
    const ScopedPause paused(model.Timer);
    saveWhileDrawing(QFile::encodeName(saveFileName_).toStdString(), reportLines());
    model.reportSaved();
}

// Read when the user has confirmed, so that a time-out behind the box is counted.
std::vector<std::string> TForm1::reportLines() const {
    return report::reportLines(model.pyt, model.odpok, historyBox_->shownLines(),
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
void TForm1::markForRepaint(const drill::Control&) {
    repaintWanted_ = true;
}

void TForm1::markWindowForRepaint() {
    repaintWanted_ = true;
}

// Before a handler runs: the ticks due when the input was made first, then what the last
// handler changed on screen.
void TForm1::bringUpToDate(std::chrono::milliseconds inputMadeAgo) {
    countdown_->catchUp(inputMadeAgo);
    if (std::exchange(repaintWanted_, false)) {
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    }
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
    if (decimalSeparator_.isEmpty()) {
        decimalSeparator_ = ".";
    }
    czasMaxBox_->setDecimalSeparator(decimalSeparator_.toUcs4().front());
}

// Closing ends the program at once; no tick may judge an answer behind the closed window. A file
// being saved is finished first.
void TForm1::closeEvent(QCloseEvent* event) {
    if (saving()) {
        event->ignore();
        ErrorGuard::afterHandlers([this] { close(); });
        return;
    }
    countdown_->stop();
    event->accept();
}

} // namespace window

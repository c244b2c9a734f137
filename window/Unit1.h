// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window layer. TForm1 draws the drill (drill/: the controls as a model, the variables and
// the handlers, free of any toolkit) with Qt widgets laid out as designed, and routes the
// user's clicks, keys and the timer's ticks to the drill's handlers; its own three handlers ask
// the user and hand the drill's counters and history to the report (report/) to save or print.

#include "drill/drill.h"
#include "window/binder.h"
#include "window/countdown.h"
#include "window/error_guard.h"
#include "window/input/before_input.h"
#include "window/input/key_preview.h"
#include "window/screen_fit.h"

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QScrollArea;

namespace window {

class HistoryBox;
class SpinBox;

class TForm1 : public QWidget, public drill::Screen {
  public:
    // Builds the window from its design and runs FormCreate.
    TForm1();
    ~TForm1() override;

    drill::Drill model;

    void BKoniecClick();
    void BdrukClick();
    void BzapiszClick();

    // The decimal separator of the user's regional settings, as the report's score uses it.
    const QString& decimalSeparator() const { return decimalSeparator_; }
    Countdown& countdown() { return *countdown_; }
    // The report as it would be saved or printed now, the history as its box shows it.
    std::vector<std::string> reportLines() const;

    void focusWindow() override;
    void markForRepaint(const drill::Control& control) override;
    void markWindowForRepaint() override;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls(QWidget& area);
    void wireClick(const drill::TButton& button, std::function<void()> handler);
    void readDecimalSeparator();
    void bringUpToDate(std::chrono::milliseconds inputMadeAgo);

    ErrorGuard guard_{*this};
    Binder binder_;
    KeyPreview keyPreview_;
    // After the key preview, so that it sees every key first.
    BeforeInput beforeInput_{[this](std::chrono::milliseconds madeAgo) { bringUpToDate(madeAgo); }};
    std::unique_ptr<Countdown> countdown_;
    // The drill asked for its changes to be on screen before the next event.
    bool repaintWanted_ = false;
    QScrollArea* scrollArea_;
    SpinBox* czasMaxBox_ = nullptr;
    const HistoryBox* historyBox_ = nullptr;
    QString decimalSeparator_;
    // The name chosen in the save dialog the last time, offered again.
    QString saveFileName_;
    ScreenFit screenFit_{*this};
};

} // namespace window

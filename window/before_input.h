// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace window {

// Runs an action before each key, mouse button, wheel or close event that comes from the window
// system, before any widget or earlier installed application event filter sees it: the last
// point at which the window can bring itself up to date before a handler runs.
class BeforeInput : public QObject {
  public:
    explicit BeforeInput(std::function<void()> action);
    ~BeforeInput() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> action_;
};

} // namespace window

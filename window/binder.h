// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/control.h"
#include "drill/memo.h"
#include "drill/screen.h"
#include "drill/spinedit.h"
#include "window/design.h"

#include <QString>
#include <functional>
#include <unordered_map>

class QWidget;

namespace window {

// Keeps each widget the mirror of its control in the drill: a change the drill announces is
// drawn, and what the user types, ticks or steps is written back to the drill, which then
// announces nothing new to the widget (it already shows it), so nothing echoes.
class Binder {
  public:
    using Guard = std::function<void(const std::function<void()>&)>;

    // Writes back through guard, which shows an error a write raises; a control disabled while
    // it holds the focus first passes the focus to the window through screen.
    Binder(drill::Screen& screen, Guard guard) : screen_(screen), guard_(std::move(guard)) {}

    // Creates the widget that draws control as designed, as a child of parent.
    QWidget* add(const ControlDesign& design, drill::Control& control, QWidget* parent);
    QWidget* widget(const drill::Control& control) const;

  private:
    QWidget* create(Kind kind, drill::Control& control, QWidget* parent);
    QWidget* label(drill::TextControl& control, QWidget* parent);
    QWidget* pushButton(drill::TextControl& control, QWidget* parent);
    QWidget* textBox(drill::TextControl& control, QWidget* parent, bool readOnly);
    QWidget* checkBox(drill::TCheckBox& control, QWidget* parent);
    QWidget* progressBar(drill::TProgressBar& control, QWidget* parent);
    QWidget* pieGauge(drill::TGauge& control, QWidget* parent);
    QWidget* memo(drill::TMemo& control, QWidget* parent);
    QWidget* spinBox(drill::TSpinEdit& control, QWidget* parent);
    void bindEnabled(drill::Control& control, QWidget& widget);

    drill::Screen& screen_;
    Guard guard_;
    std::unordered_map<const drill::Control*, QWidget*> widgets_;
};

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "window/design.h"

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace window {

class HistoryBox;
class PieGauge;
class SpinBox;
class TimeBar;

// Keeps each widget the mirror of its control in the drill: a change the drill announces is
// drawn, and what the user types, ticks or steps is written back to the drill, which then
// announces nothing new to the widget (it already shows it), so nothing echoes. A widget
// follows its control for as long as the widget lives.
class Binder {
  public:
    using Guard = std::function<void(const std::function<void()>&)>;

    // Writes back through guard, which shows an error a write raises; a control disabled while
    // it holds the focus first passes the focus to the window through screen.
    Binder(drill::Screen& screen, Guard guard) : screen_(screen), guard_(std::move(guard)) {}

    // Creates the widget of each of the model's controls as a child of parent, each laid over
    // the ones before it and placed as its row of the design says, and chains them in the
    // design's tab order.
    void build(drill::Drill& model, QWidget& parent);

    // The widget that draws the control, of the kind made for it.
    template <class Control> auto& widget(const Control& control) const {
        using Widget = std::remove_reference_t<decltype(std::declval<Binder&>().add(
            std::declval<Control&>(), std::declval<const ControlDesign&>(),
            std::declval<QWidget&>()))>;
        return static_cast<Widget&>(*widgets_.at(&control));
    }

  private:
    // Each creates the widget that draws the control, as a child of parent.
    QLabel& add(drill::TLabel& control, const ControlDesign& design, QWidget& parent);
    QPushButton& add(drill::TButton& control, const ControlDesign& design, QWidget& parent);
    QLineEdit& add(drill::TEdit& control, const ControlDesign& design, QWidget& parent);
    QCheckBox& add(drill::TCheckBox& control, const ControlDesign& design, QWidget& parent);
    TimeBar& add(drill::TProgressBar& control, const ControlDesign& design, QWidget& parent);
    PieGauge& add(drill::TGauge& control, const ControlDesign& design, QWidget& parent);
    HistoryBox& add(drill::TMemo& control, const ControlDesign& design, QWidget& parent);
    SpinBox& add(drill::TSpinEdit& control, const ControlDesign& design, QWidget& parent);

    // The one placement step of every widget: name, geometry, font, tab order, enabled state.
    template <class Widget>
    Widget& place(const drill::Control& control, const ControlDesign& design, Widget* widget) {
        placeWidget(control, design, *widget);
        widgets_.emplace(&control, widget);
        return *widget;
    }
    void placeWidget(const drill::Control& control, const ControlDesign& design, QWidget& widget);
    // Draws each change of the control's enabled state on the widget, and each other change by
    // redraw.
    void follow(drill::Control& control, QWidget& widget,
                std::function<void(drill::Change)> redraw = {});
    void orderTabs() const;

    drill::Screen& screen_;
    Guard guard_;
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    std::unordered_map<const drill::Control*, QWidget*> widgets_;
};

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/control.h"
#include "drill/form/memo.h"
#include "drill/form/spinedit.h"
#include "drill/screen.h"
#include "window/design.h"

#include <functional>
#include <span>
#include <tuple>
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

// The widget that draws each kind of control.
template <class Control> struct WidgetOf;
template <> struct WidgetOf<drill::TLabel> {
    using type = QLabel;
};
template <> struct WidgetOf<drill::TButton> {
    using type = QPushButton;
};
template <> struct WidgetOf<drill::TEdit> {
    using type = QLineEdit;
};
template <> struct WidgetOf<drill::TCheckBox> {
    using type = QCheckBox;
};
template <> struct WidgetOf<drill::TProgressBar> {
    using type = TimeBar;
};
template <> struct WidgetOf<drill::TGauge> {
    using type = PieGauge;
};
template <> struct WidgetOf<drill::TMemo> {
    using type = HistoryBox;
};
template <> struct WidgetOf<drill::TSpinEdit> {
    using type = SpinBox;
};

// Keeps each widget the mirror of its control in the drill: a change the drill announces is
// drawn, and what the user types, ticks or steps is written back to the drill, which then
// announces nothing new to the widget (it already shows it), so nothing echoes.
class Binder {
  public:
    using Guard = std::function<void(const std::function<void()>&)>;

    // Places each widget as its control's row of design says. Writes back through guard, which
    // shows an error a write raises; a control disabled while it holds the focus first passes
    // the focus to the window through screen.
    Binder(drill::Screen& screen, Guard guard, std::span<const ControlDesign> design)
        : screen_(screen), guard_(std::move(guard)), design_(design) {}

    // Each creates the widget that draws the control, as a child of parent laid over the
    // children before it.
    QLabel& add(drill::TLabel& control, QWidget& parent);
    QPushButton& add(drill::TButton& control, QWidget& parent);
    QLineEdit& add(drill::TEdit& control, QWidget& parent);
    QCheckBox& add(drill::TCheckBox& control, QWidget& parent);
    TimeBar& add(drill::TProgressBar& control, QWidget& parent);
    PieGauge& add(drill::TGauge& control, QWidget& parent);
    HistoryBox& add(drill::TMemo& control, QWidget& parent);
    SpinBox& add(drill::TSpinEdit& control, QWidget& parent);

    // Chains the widgets added so far in the design's tab order.
    void orderTabs() const;

    template <class Control>
    typename WidgetOf<Control>::type& widget(const Control& control) const {
        return *std::get<Widgets<Control>>(widgets_).at(&control);
    }

  private:
    template <class Control>
    using Widgets = std::unordered_map<const Control*, typename WidgetOf<Control>::type*>;

    template <class Control, class Widget> Widget& place(Control& control, Widget* widget) {
        placeWidget(control, *widget);
        std::get<Widgets<Control>>(widgets_).emplace(&control, widget);
        return *widget;
    }
    // The one placement step of every widget: name, geometry, font, tab order, enabled state.
    void placeWidget(drill::Control& control, QWidget& widget);
    void bindEnabled(drill::Control& control, QWidget& widget);

    drill::Screen& screen_;
    Guard guard_;
    std::span<const ControlDesign> design_;
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    std::tuple<Widgets<drill::TLabel>, Widgets<drill::TButton>, Widgets<drill::TEdit>,
               Widgets<drill::TCheckBox>, Widgets<drill::TProgressBar>, Widgets<drill::TGauge>,
               Widgets<drill::TMemo>, Widgets<drill::TSpinEdit>>
        widgets_;
};

} // namespace window

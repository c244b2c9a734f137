// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/binder.h"

#include "window/controls/cached_frame_style.h"
#include "window/controls/history_box.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/qt_text.h"
#include "window/controls/read_only_box.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"
#include "window/fonts/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>

namespace window {

namespace {

// A widget's listening to its control, which ends with the widget.
class Following : public QObject {
  public:
    Following(drill::Connection connection, QWidget& widget)
        : QObject(&widget), connection_(std::move(connection)) {}

  private:
    drill::Connection connection_;
};

// Keeps a line edit showing the control's text, never rewriting what it already shows, which
// would move its cursor.
void showText(const drill::TextControl& control, QLineEdit& edit) {
    const QString shown = qt(control.text());
    if (edit.text() != shown) {
        edit.setText(shown);
    }
}

std::function<void(drill::Change)> mirrorText(const drill::TextControl& control, QLineEdit& edit) {
    showText(control, edit);
    return [&control, &edit](drill::Change change) {
        if (change == drill::Change::Text) {
            showText(control, edit);
        }
    };
}

bool holdsFocus(const QWidget& widget) {
    // Asks the window, not the application, so the answer holds while another window is active. A
    // focused child counts too, since disabling a parent disables its children.
    const QWidget* focused = widget.window()->focusWidget();
    return focused && (focused == &widget || widget.isAncestorOf(focused));
}

} // namespace

void Binder::build(drill::Drill& model, QWidget& parent) {
    // The design's rows follow the drill's list, as its build checks.
    auto row = formDesign.begin();
    model.forEachControl([&](auto& control) { add(control, *row++, parent); });
    orderTabs();
}

void Binder::placeWidget(const drill::Control& control, const ControlDesign& design,
                         QWidget& widget) {
    widget.setObjectName(design.name);
    widget.setAccessibleName(QString::fromUtf8(design.accessibleName));
    if (design.font.family) {
        widget.setFont(designFont(design.font));
    }
    if (design.tabOrder < 0) {
        widget.setFocusPolicy(Qt::NoFocus);
    } else {
        tabOrder_.emplace_back(design.tabOrder, &widget);
    }
    widget.setGeometry(design.geometry);
    widget.setEnabled(control.enabled());
}

void Binder::follow(drill::Control& control, QWidget& widget,
                    std::function<void(drill::Change)> redraw) {
    auto listener = [&screen = screen_, &control, &widget,
                     redraw = std::move(redraw)](drill::Change change) {
        if (change != drill::Change::Enabled) {
            if (redraw) {
                redraw(change);
            }
            return;
        }
        // Qt would hand the focus on to the next control; the window takes it instead.
        if (!control.enabled() && holdsFocus(widget)) {
            screen.focusWindow();
        }
        widget.setEnabled(control.enabled());
    };
    new Following(control.listen(std::move(listener)), widget);
}

// Call after the last widget is added, as later ones would not be linked. It sorts a copy and
// links neighbours from the front: positions 3, 1, 2 become 1 to 2, then 2 to 3. With fewer than
// two widgets nothing is linked.
void Binder::orderTabs() const {
    auto chain = tabOrder_;
    std::sort(chain.begin(), chain.end());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

// A label sizes itself to its caption, keeping its left edge. Measuring a caption lays it out
// anew, and the sign of the question changes with nearly every answer among four captions: each
// is measured once in the label's font.
QLabel& Binder::add(drill::TLabel& control, const ControlDesign& design, QWidget& parent) {
    QLabel& widget = place(control, design, new QLabel(qt(control.text()), &parent));
    widget.resize(widget.sizeHint());
    follow(control, widget,
           [&control, &widget, sizes = std::map<QString, QSize>(),
            measuredIn = widget.font()](drill::Change change) mutable {
               if (change != drill::Change::Text) {
                   return;
               }
               widget.setText(qt(control.text()));
               if (measuredIn != widget.font()) {
                   sizes.clear();
                   measuredIn = widget.font();
               }
               auto [size, unmeasured] = sizes.try_emplace(widget.text());
               if (unmeasured) {
                   size->second = widget.sizeHint();
               }
               widget.resize(size->second);
           });
    return widget;
}

QPushButton& Binder::add(drill::TButton& control, const ControlDesign& design, QWidget& parent) {
    QPushButton& widget = place(control, design, new QPushButton(qt(control.text()), &parent));
    follow(control, widget, [&control, &widget](drill::Change change) {
        if (change == drill::Change::Text) {
            widget.setText(qt(control.text()));
        }
    });
    return widget;
}

QLineEdit& Binder::add(drill::TEdit& control, const ControlDesign& design, QWidget& parent) {
    QLineEdit& widget = control.readOnly() ? place(control, design, new ReadOnlyBox(&parent))
                                           : place(control, design, new QLineEdit(&parent));
    cacheFrame(widget);
    follow(control, widget, mirrorText(control, widget));
    // Unguarded, unlike the limit box: a text box's text runs no handler and raises nothing.
    QObject::connect(&widget, &QLineEdit::textEdited, &widget,
                     [&control](const QString& text) { control.setText(text.toStdString()); });
    return widget;
}

QCheckBox& Binder::add(drill::TCheckBox& control, const ControlDesign& design, QWidget& parent) {
    QCheckBox& widget = place(control, design, new QCheckBox(qt(control.text()), &parent));
    widget.setChecked(control.checked());
    follow(control, widget, [&control, &widget](drill::Change change) {
        if (change == drill::Change::Checked) {
            widget.setChecked(control.checked());
        } else if (change == drill::Change::Text) {
            widget.setText(qt(control.text()));
        }
    });
    // Every change the user makes: a click, Space, or a screen reader's toggle action, which
    // clicks nothing. The drill's own change comes back as the state it holds, and ends there.
    QObject::connect(&widget, &QCheckBox::toggled, &widget,
                     [&control](bool checked) { control.setChecked(checked); });
    return widget;
}

TimeBar& Binder::add(drill::TProgressBar& control, const ControlDesign& design, QWidget& parent) {
    TimeBar& widget = place(control, design, new TimeBar(&parent));
    widget.setRange(control.position(), control.max());
    follow(control, widget, [&control, &widget](drill::Change change) {
        if (change == drill::Change::Range) {
            widget.setRange(control.position(), control.max());
        }
    });
    return widget;
}

PieGauge& Binder::add(drill::TGauge& control, const ControlDesign& design, QWidget& parent) {
    PieGauge& widget = place(control, design, new PieGauge(&parent));
    widget.setPercent(control.percent());
    follow(control, widget, [&control, &widget](drill::Change change) {
        if (change == drill::Change::Range) {
            widget.setPercent(control.percent());
        }
    });
    return widget;
}

// The drill holds the box's paragraphs; the user's edits reach it one paragraph at a time.
HistoryBox& Binder::add(drill::TMemo& control, const ControlDesign& design, QWidget& parent) {
    HistoryBox& widget = place(control, design, new HistoryBox(&parent));
    widget.replaceText(qt(control.text()));
    follow(control, widget, [&control, &widget](drill::Change change) {
        if (change == drill::Change::LineAppended) {
            QStringList added;
            for (auto i = static_cast<std::size_t>(widget.paragraphCount());
                 i < control.paragraphCount(); ++i) {
                added.push_back(qt(control.paragraph(i)));
            }
            widget.appendParagraphs(added);
        } else if (change == drill::Change::Lines && !widget.isReporting()) {
            widget.replaceText(qt(control.text()));
        }
    });
    QObject::connect(&widget, &HistoryBox::paragraphsEdited, &widget,
                     [&control](int first, int removed, const QStringList& paragraphs) {
                         std::vector<std::string> texts;
                         texts.reserve(static_cast<std::size_t>(paragraphs.size()));
                         for (const QString& paragraph : paragraphs) {
                             texts.push_back(paragraph.toStdString());
                         }
                         control.replaceParagraphs(static_cast<std::size_t>(first),
                                                   static_cast<std::size_t>(removed),
                                                   std::move(texts));
                     });
    return widget;
}

// Every change of the limit's text runs the drill's change handler, which may refuse the
// number: hence the guard.
SpinBox& Binder::add(drill::TSpinEdit& control, const ControlDesign& design, QWidget& parent) {
    SpinBox& widget = place(control, design, new SpinBox(&parent));
    follow(control, widget, mirrorText(control, widget));
    QObject::connect(&widget, &QLineEdit::textEdited, &widget,
                     [this, &control](const QString& text) {
                         guard_([&] { control.setText(text.toStdString()); });
                     });
    QObject::connect(&widget, &SpinBox::stepped, &widget, [this, &control](int direction) {
        guard_([&] { direction > 0 ? control.stepUp() : control.stepDown(); });
    });
    QObject::connect(&widget, &SpinBox::focusLost, &widget,
                     [this, &control] { guard_([&] { control.focusLost(); }); });
    return widget;
}

} // namespace window

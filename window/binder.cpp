// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/binder.h"

#include "window/controls/cached_frame_style.h"
#include "window/controls/history_box.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/read_only_box.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"
#include "window/fonts/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace window {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Keeps a line edit showing the control's text, never rewriting what it already shows, which
// would move its cursor.
void mirrorText(drill::TextControl& control, QLineEdit& edit) {
    const auto show = [&control, &edit] {
        const QString shown = qt(control.text());
        if (edit.text() != shown)
            edit.setText(shown);
    };
    show();
    control.listen([show](drill::Change change) {
        if (change == drill::Change::Text)
            show();
    });
}

bool holdsFocus(const QWidget& widget) {
    const QWidget* focused = widget.window()->focusWidget();
    return focused && (focused == &widget || widget.isAncestorOf(focused));
}

} // namespace

QWidget* Binder::add(const ControlDesign& design, drill::Control& control, QWidget* parent) {
    QWidget* widget = create(design.kind, control, parent);
    widget->setObjectName(design.name);
    widget->setAccessibleName(QString::fromUtf8(design.accessibleName));
    if (design.font.family)
        widget->setFont(designFont(design.font));
    if (design.tabOrder < 0)
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(design.geometry);
    if (design.kind == Kind::Label)
        widget->resize(widget->sizeHint());
    bindEnabled(control, *widget);
    widgets_[&control] = widget;
    return widget;
}

QWidget* Binder::widget(const drill::Control& control) const {
    return widgets_.at(&control);
}

QWidget* Binder::create(Kind kind, drill::Control& control, QWidget* parent) {
    switch (kind) {
    case Kind::Label:
        return label(dynamic_cast<drill::TextControl&>(control), parent);
    case Kind::PushButton:
        return pushButton(dynamic_cast<drill::TextControl&>(control), parent);
    case Kind::TextBox:
    case Kind::ReadOnlyTextBox:
        return textBox(dynamic_cast<drill::TextControl&>(control), parent,
                       kind == Kind::ReadOnlyTextBox);
    case Kind::CheckBox:
        return checkBox(dynamic_cast<drill::TCheckBox&>(control), parent);
    case Kind::ProgressBar:
        return progressBar(dynamic_cast<drill::TProgressBar&>(control), parent);
    case Kind::PieGauge:
        return pieGauge(dynamic_cast<drill::TGauge&>(control), parent);
    case Kind::Memo:
        return memo(dynamic_cast<drill::TMemo&>(control), parent);
    case Kind::SpinBox:
        return spinBox(dynamic_cast<drill::TSpinEdit&>(control), parent);
    }
    return nullptr;
}

// A label sizes itself to its caption, keeping its left edge.
QWidget* Binder::label(drill::TextControl& control, QWidget* parent) {
    auto* widget = new QLabel(qt(control.text()), parent);
    control.listen([&control, widget](drill::Change change) {
        if (change != drill::Change::Text)
            return;
        widget->setText(qt(control.text()));
        widget->resize(widget->sizeHint());
    });
    return widget;
}

QWidget* Binder::pushButton(drill::TextControl& control, QWidget* parent) {
    auto* widget = new QPushButton(qt(control.text()), parent);
    control.listen([&control, widget](drill::Change change) {
        if (change == drill::Change::Text)
            widget->setText(qt(control.text()));
    });
    return widget;
}

QWidget* Binder::textBox(drill::TextControl& control, QWidget* parent, bool readOnly) {
    QLineEdit* widget = readOnly ? new ReadOnlyBox(parent) : new QLineEdit(parent);
    cacheFrame(*widget);
    mirrorText(control, *widget);
    QObject::connect(widget, &QLineEdit::textEdited, widget,
                     [&control](const QString& text) { control.setText(text.toStdString()); });
    return widget;
}

QWidget* Binder::checkBox(drill::TCheckBox& control, QWidget* parent) {
    auto* widget = new QCheckBox(qt(control.text()), parent);
    widget->setChecked(control.checked());
    control.listen([&control, widget](drill::Change change) {
        if (change == drill::Change::Checked)
            widget->setChecked(control.checked());
        else if (change == drill::Change::Text)
            widget->setText(qt(control.text()));
    });
    QObject::connect(widget, &QCheckBox::clicked, widget,
                     [&control](bool checked) { control.setChecked(checked); });
    return widget;
}

QWidget* Binder::progressBar(drill::TProgressBar& control, QWidget* parent) {
    auto* widget = new TimeBar(parent);
    widget->setRange(control.position(), control.max());
    control.listen([&control, widget](drill::Change change) {
        if (change == drill::Change::Range)
            widget->setRange(control.position(), control.max());
    });
    return widget;
}

QWidget* Binder::pieGauge(drill::TGauge& control, QWidget* parent) {
    auto* widget = new PieGauge(parent);
    widget->setPercent(control.percent());
    control.listen([&control, widget](drill::Change change) {
        if (change == drill::Change::Range)
            widget->setPercent(control.percent());
    });
    return widget;
}

// The drill holds the history as the box shows it: the box's own paragraphs, broken into
// lines where the box breaks them. The user's edits reach the drill one paragraph at a time.
QWidget* Binder::memo(drill::TMemo& control, QWidget* parent) {
    auto* widget = new HistoryBox(parent);
    widget->replaceText(qt(control.text()));
    control.listen([&control, widget](drill::Change change) {
        if (change == drill::Change::LineAppended) {
            QStringList added;
            for (auto i = static_cast<std::size_t>(widget->paragraphCount());
                 i < control.paragraphCount(); ++i)
                added.push_back(qt(control.paragraph(i)));
            widget->appendParagraphs(added);
        } else if (change == drill::Change::Lines && !widget->isReporting()) {
            widget->replaceText(qt(control.text()));
        }
    });
    QObject::connect(widget, &HistoryBox::paragraphsEdited, widget,
                     [&control](int first, int removed, const QStringList& paragraphs) {
                         std::vector<std::string> texts;
                         texts.reserve(static_cast<std::size_t>(paragraphs.size()));
                         for (const QString& paragraph : paragraphs)
                             texts.push_back(paragraph.toStdString());
                         control.replaceParagraphs(static_cast<std::size_t>(first),
                                                   static_cast<std::size_t>(removed),
                                                   std::move(texts));
                     });
    QObject::connect(widget, &HistoryBox::layoutChanged, widget, [&control] { control.rebreak(); });
    return widget;
}

// Every change of the limit's text runs the drill's change handler, which may refuse the
// number: hence the guard.
QWidget* Binder::spinBox(drill::TSpinEdit& control, QWidget* parent) {
    auto* widget = new SpinBox(parent);
    mirrorText(control, *widget);
    QObject::connect(widget, &QLineEdit::textEdited, widget, [this, &control](const QString& text) {
        guard_([&] { control.setText(text.toStdString()); });
    });
    QObject::connect(widget, &SpinBox::stepped, widget, [this, &control](int direction) {
        guard_([&] { direction > 0 ? control.stepUp() : control.stepDown(); });
    });
    QObject::connect(widget, &SpinBox::focusLost, widget,
                     [this, &control] { guard_([&] { control.focusLost(); }); });
    return widget;
}

void Binder::bindEnabled(drill::Control& control, QWidget& widget) {
    widget.setEnabled(control.enabled());
    control.listen([this, &control, &widget](drill::Change change) {
        if (change != drill::Change::Enabled)
            return;
        // Qt would hand the focus on to the next control; the window takes it instead.
        if (!control.enabled() && holdsFocus(widget))
            screen_.focusWindow();
        widget.setEnabled(control.enabled());
    });
}

} // namespace window

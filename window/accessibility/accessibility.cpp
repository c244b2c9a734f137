// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/accessibility.h"

#include "drill/spinedit.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace window {

namespace {

// The text interface of a widget whose whole text is one string, with no caret or selection
// unless a subclass has them.
class TextOfWidget : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    virtual QString content() const = 0;

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override {
        return content().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(content().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A label's caption as its text; its name, unless one is set, is the caption too.
class LabelAccessible : public TextOfWidget {
  public:
    explicit LabelAccessible(QLabel* label)
        : TextOfWidget(label, QAccessible::StaticText), label_(*label) {}

    QString content() const override { return label_.text(); }
    QString text(QAccessible::Text t) const override {
        const QString set = QAccessibleWidget::text(t);
        return t == QAccessible::Name && set.isEmpty() ? content() : set;
    }
    using TextOfWidget::text;
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.readOnly = true;
        return state;
    }

  private:
    const QLabel& label_;
};

// The top-level window: a frame named by its title.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// A read-only meter: the values come from the widget, and a screen reader cannot set them.
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit MeterAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

class TimeBarAccessible : public MeterAccessible {
  public:
    explicit TimeBarAccessible(TimeBar* bar) : MeterAccessible(bar), bar_(*bar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return bar_.secondsLeft();
        return MeterAccessible::text(t);
    }
    QVariant currentValue() const override { return bar_.position(); }
    QVariant maximumValue() const override { return bar_.max(); }

  private:
    const TimeBar& bar_;
};

class GaugeAccessible : public MeterAccessible {
  public:
    explicit GaugeAccessible(PieGauge* gauge) : MeterAccessible(gauge), gauge_(*gauge) {}

    QVariant currentValue() const override { return gauge_.percent(); }
    QVariant maximumValue() const override { return 100; }

  private:
    const PieGauge& gauge_;
};

// The limit box: a spin box whose value is its text read as the drill reads it, and whose
// text keeps its caret and selection; its arrows are its children.
class SpinBoxAccessible : public TextOfWidget, public QAccessibleValueInterface {
  public:
    explicit SpinBoxAccessible(SpinBox* box)
        : TextOfWidget(box, QAccessible::SpinBox), box_(*box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return TextOfWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.editable = true;
        return state;
    }

    QString content() const override { return box_.text(); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = box_.selectionStart();
        *endOffset = *startOffset + box_.selectionLength();
    }
    int selectionCount() const override { return box_.hasSelectedText() ? 1 : 0; }
    int cursorPosition() const override { return box_.cursorPosition(); }
    void setCursorPosition(int position) override { box_.setCursorPosition(position); }

    QVariant currentValue() const override { return box_.value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return drill::TSpinEdit::maxValue; }
    QVariant minimumValue() const override { return drill::TSpinEdit::minValue; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    SpinBox& box_;
};

// The object when key names its own class, Widget, rather than one it derives from.
template <class Widget> Widget* ofClass(const QString& key, QObject* object) {
    return key == QLatin1String(Widget::staticMetaObject.className())
               ? qobject_cast<Widget*>(object)
               : nullptr;
}

// Asked once for each class of an object, from its own class up to QObject.
QAccessibleInterface* interfaceFor(const QString& key, QObject* object) {
    if (auto* bar = ofClass<TimeBar>(key, object))
        return new TimeBarAccessible(bar);
    if (auto* gauge = ofClass<PieGauge>(key, object))
        return new GaugeAccessible(gauge);
    if (auto* box = ofClass<SpinBox>(key, object))
        return new SpinBoxAccessible(box);
    if (auto* label = ofClass<QLabel>(key, object))
        return new LabelAccessible(label);
    if (auto* widget = ofClass<QWidget>(key, object); widget && widget->isWindow())
        return new WindowAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

QString spokenSign(const QString& sign) {
    static const std::pair<QString, QString> spoken[] = {
        {"+", "plus"}, {"-", "minus"}, {"*", "razy"}, {":", "podzielić przez"}};
    for (const auto& [written, said] : spoken)
        if (sign == written)
            return said;
    return sign;
}

} // namespace window

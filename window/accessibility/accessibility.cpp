// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/accessibility/accessibility.h"

#include "drill/drill.h"
#include "drill/form/spinedit.h"
#include "window/accessibility/speaker.h"
#include "window/accessibility/spoken_words.h"
#include "window/accessibility/text_pieces.h"
#include "window/controls/history_box.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/spin_box.h"
#include "window/controls/time_bar.h"

#include <QAccessibleWidget>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <algorithm>
#include <unordered_map>

namespace window {

namespace {

// "Nazwa &pliku:" names its field "Nazwa pliku": a reader would say "and" and "dwukropek".
QString cleanName(QString name) {
    name.replace(QRegularExpression("&(.)"), "\\1");
    if (name.endsWith(':')) {
        name.chop(1);
    }
    return name.trimmed();
}

bool hasLettersOrDigits(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The text interface of a widget whose whole text is one string and one run of attributes: a
// reader builds a line from the runs, and an empty run loses it characters. No caret or
// selection unless a subclass has them.
class TextOfWidget : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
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
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // Qt's own search for a word or sentence at the end of a text never ends.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return answer(Around::Before, offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return answer(Around::At, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return answer(Around::After, offset, boundary, startOffset, endOffset);
    }

  private:
    // -2 is the caret.
    QString answer(Around around, int offset, QAccessible::TextBoundaryType boundary,
                   int* startOffset, int* endOffset) const {
        const TextPiece found =
            textPiece(content(), around, offset == -2 ? cursorPosition() : offset, boundary);
        *startOffset = found.start;
        *endOffset = found.end;
        return found.text;
    }
};

// A label's caption as its text, or its name where the caption has no letter or digit (a
// reader reviewing the screen skips such text, and "=" is "równa się"); its name, unless one
// is set, is the caption without a mnemonic or a colon.
class LabelAccessible : public TextOfWidget {
  public:
    explicit LabelAccessible(QLabel* label)
        : TextOfWidget(label, QAccessible::StaticText), label_(*label) {}

    QString content() const override {
        const QString caption = shown();
        const QString name = QAccessibleWidget::text(QAccessible::Name);
        return hasLettersOrDigits(caption) || name.isEmpty() ? caption : name;
    }
    QString text(QAccessible::Text t) const override {
        const QString set = QAccessibleWidget::text(t);
        return t == QAccessible::Name && set.isEmpty() ? cleanName(label().text()) : set;
    }
    using TextOfWidget::text;
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.readOnly = true;
        return state;
    }

    // Each character of the caption where it is drawn; a name said in place of the caption
    // shares the caption's place out evenly.
    QRect characterRect(int offset) const override {
        const QString text = content();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(label().font());
        const int margin = label().margin();
        const QString caption = shown();
        const QRect drawn = label().style()->itemTextRect(
            metrics, label().contentsRect().adjusted(margin, margin, -margin, -margin),
            static_cast<int>(
                QStyle::visualAlignment(label().layoutDirection(), label().alignment())),
            label().isEnabled(), caption);
        int left = drawn.left() + metrics.horizontalAdvance(text.left(offset));
        int right = drawn.left() + metrics.horizontalAdvance(text.left(offset + 1));
        if (text != caption) {
            left = drawn.left() + drawn.width() * offset / static_cast<int>(text.size());
            right = drawn.left() + drawn.width() * (offset + 1) / static_cast<int>(text.size());
        }
        return QRect(left, drawn.top(), right - left, drawn.height())
            .intersected(label().rect())
            .translated(label().mapToGlobal(QPoint(0, 0)));
    }

  private:
    const QLabel& label() const { return label_; }
    // With a buddy the label draws its mnemonic underlined, not as "&".
    QString shown() const {
        QString caption = label().text();
        if (label().buddy()) {
            caption.replace(QRegularExpression("&(.)"), "\\1");
        }
        return caption;
    }

    const QLabel& label_;
};

// A text box: its text, caret and selection; editable unless read-only. The box itself tells
// of its text's changes and caret moves.
class LineEditAccessible : public TextOfWidget {
  public:
    explicit LineEditAccessible(QLineEdit* edit, QAccessible::Role role = QAccessible::EditableText)
        : TextOfWidget(edit, role), edit_(*edit) {}

    QString content() const override { return edit().displayText(); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return content();
        }
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name ? cleanName(text) : text;
    }
    using TextOfWidget::text;
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.readOnly = edit().isReadOnly();
        state.editable = !edit().isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit().echoMode() != QLineEdit::Normal;
        state.hasPopup = edit().completer() != nullptr;
        return state;
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = edit().selectionStart();
        *endOffset = *startOffset + edit().selectionLength();
    }
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { edit().deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        edit().setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit().cursorPosition(); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }

    // Measured from the caret, whose rectangle the box gives centred on it wherever it has
    // scrolled its text to.
    QRect characterRect(int offset) const override {
        const QString text = content();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(edit().font());
        const QRect caret = edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = caret.left() + caret.width() / 2 -
                           metrics.horizontalAdvance(text.left(edit().cursorPosition()));
        const int left = origin + metrics.horizontalAdvance(text.left(offset));
        const int right = origin + metrics.horizontalAdvance(text.left(offset + 1));
        return QRect(left, caret.top(), right - left, caret.height())
            .translated(edit().mapToGlobal(QPoint(0, 0)));
    }

  protected:
    QLineEdit& edit() const { return edit_; }

  private:
    QLineEdit& edit_;
};

// A text box of a dialog over the window, such as the save dialog's name box: editable as
// Qt's own is, whose text-at-offset queries would never end.
class DialogLineEditAccessible : public LineEditAccessible,
                                 public QAccessibleEditableTextInterface {
  public:
    using LineEditAccessible::LineEditAccessible;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return LineEditAccessible::interface_cast(type);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            edit().setText(text);
        } else {
            LineEditAccessible::setText(t, text);
        }
    }
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const QString text0 = edit().text();
        if (edit().isReadOnly() || startOffset < 0 || endOffset < startOffset ||
            endOffset > text0.size()) {
            return;
        }
        edit().setText(QString(text0).replace(startOffset, endOffset - startOffset, text));
    }
};

// The history box, read in words ("16 podzielić przez 4 równa się, błąd"), a paragraph a line,
// while it shows its own text. The caret, the selection and each character's place are mapped
// between the words and the shown paragraph word by word; a character of the words takes the
// place of the shown characters it stands for.
class HistoryAccessible : public TextOfWidget {
  public:
    explicit HistoryAccessible(HistoryBox* box)
        : TextOfWidget(box, QAccessible::EditableText), box_(*box) {}

    QString content() const override {
        QStringList lines;
        for (QTextBlock block = document().begin(); block.isValid(); block = block.next()) {
            lines << spokenHistoryLine(block.text());
        }
        return lines.join('\n');
    }
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.readOnly = box_.isReadOnly() || !box_.isEnabled();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    int cursorPosition() const override { return spokenOffset(box_.textCursor().position()); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = box_.textCursor();
        cursor.setPosition(shownPosition(position));
        box_.setTextCursor(cursor);
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = box_.textCursor();
        *startOffset = spokenOffset(cursor.selectionStart());
        *endOffset = spokenOffset(cursor.selectionEnd());
    }
    int selectionCount() const override { return box_.textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        QTextCursor cursor = box_.textCursor();
        cursor.clearSelection();
        box_.setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor cursor = box_.textCursor();
        cursor.setPosition(shownPosition(startOffset));
        cursor.setPosition(shownPosition(endOffset), QTextCursor::KeepAnchor);
        box_.setTextCursor(cursor);
    }
    QRect characterRect(int offset) const override {
        const Place place = placeOf(offset);
        if (offset >= characterCount() || !place.block.isValid()) {
            return {};
        }
        const SpokenLine line(place.block.text());
        QTextCursor cursor(place.block);
        cursor.setPosition(place.block.position() + line.shownPlace(place.within));
        const QRect caret = box_.cursorRect(cursor);
        cursor.setPosition(place.block.position() + line.shownPlace(place.within + 1));
        const QRect next = box_.cursorRect(cursor);
        const int width = next.top() == caret.top() ? std::max(1, next.left() - caret.left()) : 1;
        return QRect(caret.left(), caret.top(), width, caret.height())
            .translated(box_.viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return spokenOffset(
            box_.cursorForPosition(box_.viewport()->mapFromGlobal(point)).position());
    }

  private:
    // A place in the words: its paragraph's block, how far into the paragraph's words.
    struct Place {
        QTextBlock block;
        int within = 0;
    };

    const QTextDocument& document() const { return *box_.document(); }

    Place placeOf(int offset) const {
        int start = 0;
        for (QTextBlock block = document().begin(); block.isValid(); block = block.next()) {
            const int length = static_cast<int>(spokenHistoryLine(block.text()).size());
            if (offset >= start && offset <= start + length) {
                return {block, offset - start};
            }
            start += length + 1;
        }
        return {};
    }
    int spokenOffset(int position) const {
        const QTextBlock found = document().findBlock(position);
        int start = 0;
        for (QTextBlock block = document().begin(); block.isValid() && block != found;
             block = block.next()) {
            start += static_cast<int>(spokenHistoryLine(block.text()).size()) + 1;
        }
        if (!found.isValid()) {
            return start;
        }
        return start + SpokenLine(found.text()).spokenPlace(position - found.position());
    }
    int shownPosition(int offset) const {
        const Place place = placeOf(std::clamp(offset, 0, characterCount()));
        if (!place.block.isValid()) {
            return 0;
        }
        return place.block.position() + SpokenLine(place.block.text()).shownPlace(place.within);
    }

    HistoryBox& box_;
};

// The top-level window: a frame named by its title.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

// A read-only meter whose text is its name and its value, as a reader reviewing the screen
// reads it ("wynik, 23%"); the values come from the widget or the drill, and a screen reader
// cannot set them. Neither meter tells a reader when its value moves: a reader would speak the
// percentage on its own timing, over what the drill says; the time left and the score are said
// in words.
class MeterAccessible : public TextOfWidget, public QAccessibleValueInterface {
  public:
    explicit MeterAccessible(QWidget* widget) : TextOfWidget(widget, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return TextOfWidget::interface_cast(type);
    }
    QString content() const override {
        const QString value = valueText();
        const QString name = text(QAccessible::Name);
        return value.isEmpty() ? name : name + ", " + value;
    }
    using TextOfWidget::text;
    void setCurrentValue(const QVariant&) override {}
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }
    QAccessible::State state() const override {
        QAccessible::State state = TextOfWidget::state();
        state.readOnly = true;
        return state;
    }
    // The words share the meter's place out evenly.
    QRect characterRect(int offset) const override {
        const int count = characterCount();
        if (offset < 0 || offset >= count) {
            return {};
        }
        const QRect area = widget()->rect();
        const int left = area.left() + area.width() * offset / count;
        const int right = area.left() + area.width() * (offset + 1) / count;
        return QRect(left, area.top(), right - left, area.height())
            .translated(widget()->mapToGlobal(QPoint(0, 0)));
    }

  protected:
    virtual QString valueText() const = 0;
};

// The drills whose countdown bars are under each top-level widget.
std::unordered_map<const QObject*, const drill::Drill*>& drillsOfWindows() {
    static std::unordered_map<const QObject*, const drill::Drill*> drills;
    return drills;
}

// The countdown bar: the seconds left, as the drill shows them, out of the limit.
class TimeBarAccessible : public MeterAccessible {
  public:
    TimeBarAccessible(TimeBar* bar, const drill::Drill& model)
        : MeterAccessible(bar), model_(model) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return valueText();
        }
        return MeterAccessible::text(t);
    }
    using MeterAccessible::text;
    QVariant currentValue() const override { return model_.secondsShown().value_or(0); }
    QVariant maximumValue() const override { return model_.CzasMax.value(); }

  private:
    QString valueText() const override {
        const auto seconds = model_.secondsShown();
        return seconds ? secondsLeftText(*seconds) : QString();
    }

    const drill::Drill& model_;
};

class GaugeAccessible : public MeterAccessible {
  public:
    explicit GaugeAccessible(PieGauge* gauge) : MeterAccessible(gauge), gauge_(*gauge) {}

    QVariant currentValue() const override { return gauge_.percent(); }
    QVariant maximumValue() const override { return 100; }

  private:
    // As the gauge draws it.
    QString valueText() const override { return QString::number(gauge_.percent()) + '%'; }

    const PieGauge& gauge_;
};

// The limit box: a text box whose value is its text read as the drill reads it; its arrows
// are its children.
class SpinBoxAccessible : public LineEditAccessible, public QAccessibleValueInterface {
  public:
    explicit SpinBoxAccessible(SpinBox* box)
        : LineEditAccessible(box, QAccessible::SpinBox), box_(*box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return LineEditAccessible::interface_cast(type);
    }

    QVariant currentValue() const override { return box_.value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return drill::TSpinEdit::maxValue; }
    QVariant minimumValue() const override { return drill::TSpinEdit::minValue; }
    // An empty box shows no number, and Qt's bridge has no way to say that the value is none but
    // a step that no number is written to: Orca then reads the value as nothing, not "1".
    QVariant minimumStepSize() const override { return content().isEmpty() ? -1 : 1; }

  private:
    const SpinBox& box_;
};

// Set on the top-level widgets whose widgets the program's interfaces are for.
constexpr char servedProperty[] = "tarvelio_accessible";

// The object when key names its own class, Widget, rather than one it derives from.
template <class Widget> Widget* ofClass(const QString& key, QObject* object) {
    return key == QLatin1String(Widget::staticMetaObject.className())
               ? qobject_cast<Widget*>(object)
               : nullptr;
}

bool isServed(const QWidget& window) {
    return window.property(servedProperty).toBool();
}

// A dialog of Qt's opened over the window, or over such a dialog.
bool isDialogOverServed(const QWidget& window) {
    for (const QWidget* dialog = &window; qobject_cast<const QDialog*>(dialog);) {
        const QWidget* owner = dialog->parentWidget();
        if (!owner) {
            return false;
        }
        if (isServed(*owner->window())) {
            return true;
        }
        dialog = owner->window();
    }
    return false;
}

// Asked once for each class of an object, from its own class up to QObject; the widgets of
// any other window keep Qt's own interfaces, but for the text boxes of the window's dialogs.
QAccessibleInterface* interfaceFor(const QString& key, QObject* object) {
    auto* served = qobject_cast<QWidget*>(object);
    if (!served) {
        return nullptr;
    }
    if (!isServed(*served->window())) {
        auto* edit = ofClass<QLineEdit>(key, object);
        return edit && isDialogOverServed(*edit->window()) ? new DialogLineEditAccessible(edit)
                                                           : nullptr;
    }
    if (auto* bar = ofClass<TimeBar>(key, object)) {
        const auto found = drillsOfWindows().find(bar->window());
        return found == drillsOfWindows().end() ? nullptr
                                                : new TimeBarAccessible(bar, *found->second);
    }
    if (auto* history = ofClass<HistoryBox>(key, object)) {
        return new HistoryAccessible(history);
    }
    if (auto* gauge = ofClass<PieGauge>(key, object)) {
        return new GaugeAccessible(gauge);
    }
    if (auto* box = ofClass<SpinBox>(key, object)) {
        return new SpinBoxAccessible(box);
    }
    if (auto* edit = ofClass<QLineEdit>(key, object)) {
        return new LineEditAccessible(edit);
    }
    if (auto* label = ofClass<QLabel>(key, object)) {
        return new LabelAccessible(label);
    }
    if (auto* widget = ofClass<QWidget>(key, object)) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (QAccessibleInterface* spoken = speakerInterface(widget)) {
            return spoken;
        }
#endif
        if (widget->isWindow()) {
            return new WindowAccessible(widget);
        }
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces(QWidget& topLevel, const drill::Drill& model) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
    topLevel.setProperty(servedProperty, true);
    drillsOfWindows()[&topLevel] = &model;
    QObject::connect(&topLevel, &QObject::destroyed,
                     [](QObject* gone) { drillsOfWindows().erase(gone); });
}

void nameFieldsByTheirLabels(QWidget& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString name = cleanName(label->text());
        if (label->accessibleName().isEmpty()) {
            label->setAccessibleName(name);
        }
        if (QWidget* field = label->buddy(); field && field->accessibleName().isEmpty()) {
            field->setAccessibleName(name);
        }
    }
}

} // namespace window

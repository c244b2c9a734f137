#include "window/history_box.h"

#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace window {

HistoryBox::HistoryBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!replacing_)
            emit edited();
    });
}

int HistoryBox::charactersPerLine() const {
    // The text layout leaves the document margin free on both sides of the viewport.
    const qreal width = viewport()->width() - 2 * document()->documentMargin();
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    return std::max(1, static_cast<int>(std::floor(width / advance)));
}

void HistoryBox::appendParagraph(const QString& paragraph) {
    const QScopedValueRollback replacing(replacing_, true);
    appendPlainText(paragraph);
}

void HistoryBox::replaceText(const QString& text) {
    const QScopedValueRollback replacing(replacing_, true);
    setPlainText(text);
}

// A screen reader tells a disabled box as read-only; enabled, it is an ordinary editable text.
void HistoryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setReadOnly(!isEnabled());
}

void HistoryBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    emit charactersPerLineChanged(charactersPerLine());
}

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/form/spinedit.h"

#include "drill/form/convert.h"

#include <algorithm>

namespace drill {

void TSpinEdit::setText(std::string text) {
    if (text == this->text()) {
        return;
    }
    TextControl::setText(std::move(text));
    if (OnChange) {
        OnChange();
    }
}

std::int32_t TSpinEdit::valueOf(std::string_view text) {
    return tryStrToInt(text).value_or(minValue);
}

void TSpinEdit::setValue(std::int64_t value) {
    setText(
        IntToStr(static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minValue, maxValue))));
}

void TSpinEdit::focusLost() {
    const auto number = tryStrToInt(text());
    if (number && (*number < minValue || *number > maxValue)) {
        setValue(*number);
    }
}

void TSpinEdit::stepUp() {
    setValue(std::int64_t{value()} + 1);
}

void TSpinEdit::stepDown() {
    setValue(std::int64_t{value()} - 1);
}

bool TSpinEdit::accepts(char32_t character, char32_t decimalSeparator) {
    return (character >= U'0' && character <= U'9') || character == U'+' || character == U'-' ||
           character == decimalSeparator;
}

} // namespace drill

// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/form/control.h"

#include "drill/error.h"

#include <algorithm>

namespace drill {

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    notify(Change::Enabled);
}

void TextControl::setText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    notify(Change::Text);
}

void TCheckBox::setChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    notify(Change::Checked);
}

void RangeControl::setMaximum(std::int32_t maximum) {
    setRange(maximum, std::min(value_, maximum));
}

void RangeControl::setValue(std::int32_t value) {
    setRange(maximum_, value);
}

void RangeControl::setRange(std::int32_t maximum, std::int32_t value) {
    if (maximum < 0) {
        throw RangeError(className_ + " property out of range");
    }
    value = std::clamp(value, 0, maximum);
    if (maximum == maximum_ && value == value_) {
        return;
    }
    maximum_ = maximum;
    value_ = value;
    notify(Change::Range);
}

std::int32_t TGauge::percent() const {
    if (maxValue() == 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::int64_t{progress()} * 100 / maxValue());
}

} // namespace drill

#include "drill/control.h"

#include "drill/error.h"

#include <algorithm>

namespace drill {

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    notify(Change::Enabled);
}

void Control::notify(Change change) const {
    for (const auto& listener : listeners_)
        listener(change);
}

void TextControl::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    notify(Change::Text);
}

void TCheckBox::setChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    notify(Change::Checked);
}

void TProgressBar::setMax(std::int32_t max) {
    if (max < min())
        throw RangeError("TProgressBar property out of range");
    if (max == max_)
        return;
    max_ = max;
    position_ = std::clamp(position_, min(), max_);
    notify(Change::Range);
}

void TProgressBar::setPosition(std::int32_t position) {
    position = std::clamp(position, min(), max_);
    if (position == position_)
        return;
    position_ = position;
    notify(Change::Range);
}

void TGauge::setMaxValue(std::int32_t maxValue) {
    if (maxValue < minValue())
        throw RangeError("TGauge property out of range");
    if (maxValue == maxValue_)
        return;
    maxValue_ = maxValue;
    progress_ = std::min(progress_, maxValue_);
    notify(Change::Range);
}

void TGauge::setProgress(std::int32_t progress) {
    progress = std::clamp(progress, minValue(), maxValue_);
    if (progress == progress_)
        return;
    progress_ = progress;
    notify(Change::Range);
}

std::int32_t TGauge::percent() const {
    if (maxValue_ == 0)
        return 0;
    return static_cast<std::int32_t>(std::int64_t{progress_} * 100 / maxValue_);
}

} // namespace drill

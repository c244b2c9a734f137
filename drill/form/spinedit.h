// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/control.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace drill {

// The time limit box: a text that reads as a number of seconds from 1 to 30.
class TSpinEdit : public TextControl {
  public:
    static constexpr std::int32_t minValue = 1;
    static constexpr std::int32_t maxValue = 30;

    TSpinEdit(std::string name, std::string text) : TextControl(std::move(name), text, true) {}

    // Raised on every real change of the text, after the views have been told.
    std::function<void()> OnChange;

    void setText(std::string text) override;
    // The text read as an integer, not clamped; minValue when it is no integer.
    std::int32_t value() const { return valueOf(text()); }
    static std::int32_t valueOf(std::string_view text);
    // A number out of bounds is replaced by the nearer bound; any other text stays.
    void focusLost();
    void stepUp();
    void stepDown();

    // Of the printable characters the box takes only digits, signs and the decimal separator.
    static bool accepts(char32_t character, char32_t decimalSeparator);

  private:
    void setValue(std::int64_t value);
};

} // namespace drill

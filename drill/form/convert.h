// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

// Leading spaces, an optional sign, then decimal digits within the 32-bit range, or a
// hexadecimal number of up to 32 bits after "$", "x" or "0x"; nothing may follow.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// As tryStrToInt; a text that is no such number throws ConvertError.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int32_t value);

} // namespace drill

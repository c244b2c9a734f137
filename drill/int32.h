// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// 32-bit arithmetic that wraps as a two's-complement machine does, instead of overflowing.
namespace drill::int32 {

constexpr std::int32_t add(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y));
}

constexpr std::int32_t sub(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(y));
}

constexpr std::int32_t mul(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(y));
}

} // namespace drill::int32

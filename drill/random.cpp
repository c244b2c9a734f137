// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/random.h"

#include <chrono>

namespace drill {

// Advances a 32-bit state that wraps modulo 2^32 and scales it by the product's high half: state
// 2^31 with n = 10 draws 5.
std::int32_t Random::operator()(std::int32_t n) {
    state_ = state_ * 134775813u + 1u;
    const auto bound = static_cast<std::uint64_t>(static_cast<std::uint32_t>(n));
    return static_cast<std::int32_t>((bound * state_) >> 32);
}

std::uint32_t highResolutionCounter() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

} // namespace drill

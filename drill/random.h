// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace drill {

// The linear congruential generator every draw of the drill comes from.
class Random {
  public:
    void seed(std::uint32_t state) { state_ = state; }
    std::uint32_t state() const { return state_; }

    // A number from 0 to n - 1 (0 for n = 0); every draw advances the state.
    std::int32_t operator()(std::int32_t n);

  private:
    std::uint32_t state_ = 0;
};

// The low 32 bits of the system's high-resolution counter.
std::uint32_t highResolutionCounter();

} // namespace drill

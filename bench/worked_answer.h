// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"

#include <cstdint>

namespace bench {

// The answer to the question the drill poses, worked out: the benchmark's drills are seeded
// beyond the tests' known facts, and what it measures is not whether the arithmetic is right.
inline std::int64_t workedAnswer(const drill::Drill& model) {
    switch (model.op) {
    case 0:
        return std::int64_t{model.a} + model.b;
    case 1:
        return std::int64_t{model.a} - model.b;
    case 2:
        return std::int64_t{model.a} * model.b;
    default:
        return model.b == 0 ? 0 : model.a / model.b;
    }
}

} // namespace bench

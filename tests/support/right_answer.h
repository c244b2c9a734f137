// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"
#include "drill/int32.h"

#include <cstdint>

namespace support {

// The right answer to the question the drill shows.
inline std::int32_t rightAnswer(const drill::Drill& drill) {
    switch (drill.Lop.text().front()) {
    case '+':
        return drill::int32::add(drill.a, drill.b);
    case '-':
        return drill::int32::sub(drill.a, drill.b);
    case '*':
        return drill::int32::mul(drill.a, drill.b);
    default:
        return drill.a / drill.b;
    }
}

} // namespace support

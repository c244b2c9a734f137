// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/drill.h"

#include <sstream>
#include <string>

namespace support {

// What holds after every event whatever the user did, as the list of what does not; empty when
// all holds.
inline std::string brokenInvariants(const drill::Drill& d) {
    std::ostringstream why;
    if (d.odpok < 0 || d.odpok > d.pyt) {
        why << "counters out of order: odpok " << d.odpok << ", pyt " << d.pyt << "; ";
    }
    if (!d.regime()) {
        why << "enabled controls form no regime; ";
    }
    const std::string& answer = d.EC.text();
    if (answer.size() > 1 && answer[0] == '0' && answer[1] >= '0' && answer[1] <= '9') {
        why << "leading zero in answer '" << answer << "'; ";
    }
    return why.str();
}

} // namespace support

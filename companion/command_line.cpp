// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/command_line.h"

#include <ostream>

namespace companion {

CommandLineOutcome runCommandLine(const std::vector<std::string>& arguments, std::ostream&,
                                  std::ostream&) {
    return {std::nullopt, arguments};
}

} // namespace companion

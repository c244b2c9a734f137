// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/cups_library.h"
#include "window/print/print_limit.h"

#include <string>

namespace window {

// The queue the system has as its default printer, asked of the print server within the
// limit. Throws drill::Error when there is none, or no server to ask, or it does not answer.
std::string defaultQueue(const CupsLibrary& cups, const PrintLimit& limit);

} // namespace window

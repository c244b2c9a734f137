// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_document.h"

// Printing is a module of the program's own, loaded when it first prints: libcups then comes
// into the process only for a printout. The module's one entry point, found by this name, is
// window::printDocument.
extern "C" bool tarvelioPrintDocument(QWidget& window, const std::string& title,
                                      const window::LayOut& layOut);

namespace window {

using PrintDocumentEntry = decltype(&tarvelioPrintDocument);
inline constexpr const char* printDocumentEntryName = "tarvelioPrintDocument";

} // namespace window

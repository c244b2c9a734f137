// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace window {

// Prints the report on the default printer while the window goes on repainting: the document
// is made and sent on a thread of its own, and after half a second a box shows the pages sent
// with a Cancel button. Until the job ends no key or click reaches the window.
// Returns false when the user cancelled (the job is cancelled too); throws drill::Error with the
// message of the error box when printing failed.
bool printWithProgress(QWidget& window, const std::vector<std::string>& lines);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// A write to a pipe without a reader or beyond the file-size limit then fails with its error
// instead of ending the program; Qt's own writes (the file dialog's settings) meet the same
// limits as the report.
void ignoreWriteSignals();

} // namespace window

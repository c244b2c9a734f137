// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Reading the system's font configuration takes fontconfig several milliseconds, which the first
// font Qt resolves would wait for. Started before the application object, the reading runs on a
// thread of its own while Qt loads its plugins and connects to the window system.
void startReadingFontConfiguration();

// Returns once the reading started above is done (at once if none was started): from then on Qt
// finds the configuration read.
void waitForFontConfiguration();

} // namespace window

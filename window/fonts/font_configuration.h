// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Reading the system's font configuration takes fontconfig several milliseconds, which the first
// font Qt resolves would wait for. Started before the application object, the reading runs on a
// thread of its own, below the window's priority, while Qt loads its plugins and connects to the
// window system.
void readFontConfigurationAhead();

// Returns once the reading started above is done (at once if none was started): from then on Qt
// finds the configuration read.
void waitForFontConfiguration();

// What the reading ahead took on its thread, and how long the window waited for it, in ms.
struct FontConfigurationTimes {
    double reading = 0;
    double waited = 0;
};
FontConfigurationTimes fontConfigurationTimes();

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace window {

// The longest a save may go without an end before the window gives up waiting for the medium
// (a share whose server stopped answering): the error box then says ETIMEDOUT.
constexpr std::chrono::seconds savePatience{20};

// Saves the report's lines to the path on a thread of its own while the window's thread goes on
// drawing: the window repaints, and after about half a second the pointer shows that it is
// busy. The user's input is dropped meanwhile. Returns when the save ends, throwing its
// files::FileError, or FileError(ETIMEDOUT) when it has not ended after savePatience; the
// abandoned save may still end later, in either way.
void saveWhileDrawing(const std::string& path, std::vector<std::string> lines);

// Whether a save is running, so that a request to close waits for it.
bool saving();

// Waits until every save has ended, those the window gave up waiting for too: a program that
// ended under one could leave a report rewritten in place half new, half old.
void waitForSaves();

} // namespace window

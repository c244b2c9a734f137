// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_document.h"
#include "window/print/print_limit.h"
#include "window/print/print_progress.h"

#include <string>

namespace window {

// The whole conversation with the print server for one document on the default queue, on one
// connection of the program's own: the queue and its page, laying the document out on it, the
// job, the document and the job's state until the printer has it. Returns the job's id; throws
// drill::Error with the box's message. Runs on any thread; calls layOut at most once, and not
// once the user has cancelled.
int printOnDefaultQueue(const std::string& title, const LayOut& layOut, const PrintLimit& limit,
                        PrintProgress& progress);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/error.h"
#include "window/print/cups_connection.h"
#include "window/print/print_document.h"

#include <string>
#include <vector>

namespace window {

// A queue as the server describes it, and the paper the user's defaults choose on it.
struct PrintQueue {
    std::string name; // without an instance
    std::string uri;
    std::string media; // the paper's name for the job, as the server or the user gave it
    PrintPage page;
};

// What the printer behind a queue says of itself.
struct PrinterState {
    ipp_pstate_t state = IPP_PSTATE_IDLE;
    bool accepting = true;
    std::vector<std::string> reasons;
    std::string message; // the printer's own words, "" when it says none

    bool has(const std::string& reason) const;
    // An error the printer reports, by the reasons its state lists; "" when it reports none.
    std::string error() const;
};

// The user's default queue (lpoptions, PRINTER, else the server's), asked on the connection.
// Throws drill::Error with the box's message when there is none or it cannot take a job now.
PrintQueue defaultQueue(CupsConnection& connection);

// The printer's state now; throws drill::Error when the server does not say.
PrinterState printerState(CupsConnection& connection, const std::string& uri);

// A report that did not reach the printer: its message says why, in the teacher's words, and
// what to do instead.
class NotPrinted : public drill::Error {
  public:
    explicit NotPrinted(const std::string& reason);
    std::string why;
};

// The message for a report that may have reached the printer or not.
std::string mayBePrinted(const std::string& why);

} // namespace window

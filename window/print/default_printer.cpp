// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/default_printer.h"

#include "drill/error.h"
#include "files/held_signals.h"
#include "window/print/cups_connection.h"

#include <memory>

namespace window {

namespace {

// Shared by the two cases where no queue can be named.
constexpr const char* noDefaultPrinter = "There is no default printer currently selected";

} // namespace

std::string defaultQueue(const CupsLibrary& cups, const PrintLimit& limit) {
    const files::HeldSignals held;
    // Declared outside the try block so that the connection outlives it and serves the query
    // below.
    std::unique_ptr<CupsConnection> connection;
    try {
        connection = std::make_unique<CupsConnection>(cups, limit);
    } catch (const drill::Error&) {
        // No server to reach: nothing is installed to print on.
        throw drill::Error(noDefaultPrinter);
    }
    cups_dest_t* dest = cups.cupsGetNamedDest(connection->forCall(), nullptr, nullptr);
    if (dest == nullptr) {
        // A null destination has two causes: a failed exchange, reported with the connection's own
        // message, or a completed one that found no default.
        if (!connection->transferred()) {
            throw drill::Error(connection->failure());
        }
        throw drill::Error(noDefaultPrinter);
    }
    // Copied first, because cupsFreeDests releases the name along with the destination.
    std::string queue = dest->name;
    cups.cupsFreeDests(1, dest);
    return queue;
}

} // namespace window

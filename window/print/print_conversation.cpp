// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/print_conversation.h"

#include "drill/error.h"
#include "window/print/cups_job.h"
#include "window/print/print_queue.h"

namespace window {

int printOnDefaultQueue(const std::string& title, const LayOut& layOut, const PrintLimit& limit,
                        PrintProgress& progress) {
    progress.say(QString::fromUtf8("Łączenie z drukarką…"));
    std::unique_ptr<CupsConnection> connection;
    try {
        connection = std::make_unique<CupsConnection>(limit);
    } catch (const drill::Error&) {
        // No server to reach: nothing is installed to print on.
        throw drill::Error("There is no default printer currently selected");
    }
    const PrintQueue queue = defaultQueue(*connection);
    if (connection->cancelled()) {
        throw NotPrinted(connection->failure());
    }
    connection->rest();
    const LaidOutDocument document = layOut(queue.page);
    CupsJob job(*connection, queue, limit);
    job.create(title);
    try {
        progress.sending = true;
        job.send(document, progress);
        progress.sending = false;
        progress.say(QString::fromUtf8("Czekanie na drukarkę…"));
        job.follow(progress);
    } catch (const NotPrinted& error) {
        // The server may have printed it and only its answer be lost.
        switch (job.settle()) {
        case CupsJob::Settled::printed:
            break;
        case CupsJob::Settled::cancelled:
            throw;
        case CupsJob::Settled::unknown:
            throw drill::Error(mayBePrinted(error.why));
        }
    }
    return job.id();
}

} // namespace window

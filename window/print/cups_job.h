// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/cups_connection.h"
#include "window/print/print_document.h"
#include "window/print/print_progress.h"
#include "window/print/print_queue.h"

#include <string>

namespace window {

// One job on a queue, from its creation until the printer has it. Each step throws drill::Error
// with the box's message when it fails; a job that is not known to have reached the printer is
// cancelled when it goes, also one whose creation was given up before its id came.
class CupsJob {
  public:
    CupsJob(CupsConnection& connection, PrintQueue queue, PrintLimit limit);
    ~CupsJob();
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

    void create(const std::string& title);
    // Sends the whole document, counting the pages as the server reads them.
    void send(const LaidOutDocument& document, PrintProgress& progress);
    // Follows the job until it is printed, or processing on a printer that reports no error,
    // within PrintLimit::followJob.
    void follow(PrintProgress& progress);
    // After a failed step the job is cancelled, on a connection of its own, unless the server
    // has printed it all the same.
    enum class Settled { printed, cancelled, unknown };
    Settled settle();
    int id() const { return id_; }

  private:
    struct JobState {
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        std::string message;
        std::string printersMessage; // the printer's words on the job
        int impressions = 0;
    };
    JobState jobState();
    [[noreturn]] void giveUp(const std::string& why);
    void cancel();
    void cancelOrphans();

    CupsConnection& connection_;
    PrintQueue queue_;
    PrintLimit limit_;
    int id_ = 0;
    bool creationGivenUp_ = false;
    time_t createdFrom_ = 0;
    bool onItsWay_ = false;
    bool settled_ = false;
};

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/cups_library.h"

#include <QIODevice>
#include <string>

namespace window {

// A document streamed to a CUPS queue as it is written, so that no file of it exists anywhere
// on this side. The job is created with the document's first bytes: a document never written
// never reaches the server. After a failure further writes are refused, and finish() reports
// the first failure; a job that has not been finished is cancelled.
class CupsJob : public QIODevice {
  public:
    // The queue's name without an instance; media is the page size's name ("A4").
    CupsJob(std::string queue, std::string media);
    ~CupsJob() override;

    bool isSequential() const override { return true; }

    // Ends the document and returns the job's id once the server has accepted all of it.
    // Throws drill::Error with the platform's message otherwise.
    int finish();

  protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool start();
    void fail(const char* message);

    std::string queue_;
    std::string media_;
    const CupsLibrary* cups_ = nullptr;
    http_t* http_ = nullptr;
    int id_ = 0;
    bool finished_ = false;
    std::string error_;
};

} // namespace window

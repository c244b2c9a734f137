// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/cups_connection.h"

#include <QIODevice>
#include <memory>
#include <string>

namespace window {

// A document streamed to a CUPS queue as it is written, so that no file of it exists anywhere
// on this side. The job is created with the document's first bytes: a document never written
// never reaches the server. No call waits for the server longer than the limit. After a failure
// further writes are refused, and finish() reports the first failure; a job that has not been
// finished is cancelled.
class CupsJob : public QIODevice {
  public:
    // The queue's name without an instance; media is the page size's name ("A4").
    CupsJob(std::string queue, std::string media, PrintLimit limit = {});
    ~CupsJob() override;

    bool isSequential() const override { return true; }

    // Ends the document and returns the job's id once the server has taken all of it, by its
    // HTTP status, its IPP status and, where it reports one, the job's state. Throws drill::Error
    // with the platform's message otherwise.
    int finish();

  protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool start();
    std::string printerUri() const;
    void checkJobState();
    void cancel();
    void fail(const std::string& message);

    std::string queue_;
    std::string media_;
    PrintLimit limit_;
    const CupsLibrary* cups_ = nullptr;
    std::unique_ptr<CupsConnection> connection_;
    int id_ = 0;
    bool finished_ = false;
    std::string error_;
};

} // namespace window

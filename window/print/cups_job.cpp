// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_job.h"

#include "drill/error.h"
#include "files/held_signals.h"

#include <cstring>
#include <utility>

namespace window {

namespace {

bool accepted(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

CupsJob::CupsJob(std::string queue, std::string media)
    : queue_(std::move(queue)), media_(std::move(media)) {}

CupsJob::~CupsJob() {
    const files::HeldSignals held;
    if (id_ != 0 && !finished_) {
        // On a connection of its own: the job's may be broken halfway through a request.
        cups_->cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), id_, 0);
    }
    if (http_ != nullptr) {
        cups_->httpClose(http_);
    }
}

qint64 CupsJob::readData(char*, qint64) {
    return -1;
}

qint64 CupsJob::writeData(const char* data, qint64 size) {
    if (!error_.empty() || (id_ == 0 && !start())) {
        return -1;
    }
    const files::HeldSignals held;
    if (cups_->cupsWriteRequestData(http_, data, static_cast<size_t>(size)) !=
        HTTP_STATUS_CONTINUE) {
        fail(cups_->cupsLastErrorString());
        return -1;
    }
    return size;
}

bool CupsJob::start() {
    std::string loadError;
    cups_ = loadCupsLibrary(loadError);
    if (cups_ == nullptr) {
        fail(loadError.c_str());
        return false;
    }
    const files::HeldSignals held;
    // Connected apart, so that the connection's own error is at hand when it fails.
    http_ = cups_->httpConnect2(cups_->cupsServer(), cups_->ippPort(), nullptr, AF_UNSPEC,
                                cups_->cupsEncryption(), 1, 0, nullptr);
    if (http_ == nullptr) {
        fail(cups_->cupsLastErrorString());
        return false;
    }
    if (cups_->httpReconnect2(http_, 30000, nullptr) != 0) {
        fail(std::strerror(cups_->httpError(http_)));
        return false;
    }
    cups_option_t* options = nullptr;
    const int optionCount = cups_->cupsAddOption("media", media_.c_str(), 0, &options);
    // The document has no title.
    id_ = cups_->cupsCreateJob(http_, queue_.c_str(), nullptr, optionCount, options);
    cups_->cupsFreeOptions(optionCount, options);
    if (id_ == 0) {
        fail(cups_->cupsLastErrorString());
        return false;
    }
    if (cups_->cupsStartDocument(http_, queue_.c_str(), id_, nullptr, CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        fail(cups_->cupsLastErrorString());
        return false;
    }
    return true;
}

int CupsJob::finish() {
    if (error_.empty() && id_ == 0) {
        fail("The document was empty");
    }
    if (error_.empty()) {
        const files::HeldSignals held;
        if (accepted(cups_->cupsFinishDocument(http_, queue_.c_str()))) {
            finished_ = true;
            return id_;
        }
        fail(cups_->cupsLastErrorString());
    }
    throw drill::Error(error_);
}

void CupsJob::fail(const char* message) {
    if (error_.empty()) {
        error_ = *message != '\0' ? message : "The print server did not accept the job";
    }
}

} // namespace window

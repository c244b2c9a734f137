// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_job.h"

#include "drill/error.h"
#include "files/held_signals.h"

#include <utility>

namespace window {

namespace {

bool accepted(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

CupsJob::CupsJob(std::string queue, std::string media, PrintLimit limit)
    : queue_(std::move(queue)), media_(std::move(media)), limit_(limit) {}

CupsJob::~CupsJob() {
    const files::HeldSignals held;
    if (id_ != 0 && !finished_) {
        cancel();
    }
}

// On a connection of its own, as the job's may be broken halfway through a request, and never
// given up for the user's cancel, which is what asked for it.
void CupsJob::cancel() {
    connection_.reset();
    try {
        CupsConnection connection(*cups_, {PrintLimit::cancel, nullptr});
        cups_->cupsCancelJob2(connection.forCall(), queue_.c_str(), id_, 0);
    } catch (const drill::Error&) {
        // The server is gone: so is the job, or the server drops it as never completed.
    }
}

qint64 CupsJob::readData(char*, qint64) {
    return -1;
}

qint64 CupsJob::writeData(const char* data, qint64 size) {
    if (!error_.empty() || (id_ == 0 && !start())) {
        return -1;
    }
    if (limit_.cancelled != nullptr && limit_.cancelled->load()) {
        fail("Printing was cancelled");
        return -1;
    }
    const files::HeldSignals held;
    if (cups_->cupsWriteRequestData(connection_->forCall(), data, static_cast<std::size_t>(size)) !=
        HTTP_STATUS_CONTINUE) {
        fail(connection_->failure());
        return -1;
    }
    return size;
}

bool CupsJob::start() {
    std::string loadError;
    cups_ = loadCupsLibrary(loadError);
    if (cups_ == nullptr) {
        fail(loadError);
        return false;
    }
    const files::HeldSignals held;
    try {
        connection_ = std::make_unique<CupsConnection>(*cups_, limit_);
    } catch (const drill::Error& error) {
        fail(error.what());
        return false;
    }
    // Asked for directly: libcups's own job creation looks the queue up again, on connections
    // of its own that wait for the server as long as they like.
    const std::string uri = printerUri();
    ipp_t* request = cups_->ippNewRequest(IPP_OP_CREATE_JOB);
    cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        uri.c_str());
    cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        cups_->cupsUser());
    // The document has no title.
    cups_->ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, media_.c_str());
    ipp_t* response = cups_->cupsDoRequest(connection_->forCall(), request, "/");
    if (ipp_attribute_t* id = cups_->ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
        id != nullptr && connection_->transferred() && accepted(cups_->cupsLastError())) {
        id_ = cups_->ippGetInteger(id, 0);
    }
    cups_->ippDelete(response);
    if (id_ == 0) {
        fail(connection_->failure());
        return false;
    }
    if (cups_->cupsStartDocument(connection_->forCall(), queue_.c_str(), id_, nullptr,
                                 CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        fail(connection_->failure());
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
        const ipp_status_t status =
            cups_->cupsFinishDocument(connection_->forCall(), queue_.c_str());
        if (accepted(status) && connection_->transferred()) {
            checkJobState();
        } else {
            fail(connection_->failure());
        }
    }
    if (!error_.empty()) {
        throw drill::Error(error_);
    }
    finished_ = true;
    return id_;
}

std::string CupsJob::printerUri() const {
    char uri[HTTP_MAX_URI];
    cups_->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                            cups_->ippPort(), "/printers/%s", queue_.c_str());
    return uri;
}

// A server that took the document may still have aborted the job, or it may already be cancelled.
void CupsJob::checkJobState() {
    char uri[HTTP_MAX_URI];
    cups_->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                            cups_->ippPort(), "/jobs/%d", id_);
    ipp_t* request = cups_->ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        nullptr, "job-state");
    ipp_t* response = cups_->cupsDoRequest(connection_->forCall(), request, "/");
    if (response == nullptr || !connection_->transferred() || !accepted(cups_->cupsLastError())) {
        fail(connection_->failure());
    } else if (ipp_attribute_t* state =
                   cups_->ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
        const int value = cups_->ippGetInteger(state, 0);
        if (value == IPP_JSTATE_ABORTED || value == IPP_JSTATE_CANCELED) {
            fail("The print server did not accept the job");
        }
    }
    cups_->ippDelete(response);
}

void CupsJob::fail(const std::string& message) {
    if (error_.empty()) {
        error_ = message.empty() ? "The print server did not accept the job" : message;
    }
}

} // namespace window

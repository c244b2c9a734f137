// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_job.h"

#include "drill/error.h"
#include "files/held_signals.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

namespace window {

namespace {

using Reply = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// Small enough that the pages taken are counted as they go, and a cancel is seen soon.
constexpr qint64 chunkBytes = 16 * 1024;
constexpr std::chrono::milliseconds followEvery{250};

bool accepted(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

std::string withoutFullStop(std::string words) {
    while (!words.empty() && words.back() == '.') {
        words.pop_back();
    }
    return words;
}

std::string inBrackets(const std::string& words) {
    return words.empty() ? "" : " (" + words + ")";
}

ipp_t* jobRequest(ipp_op_t operation, const std::string& printerUri, int id) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

} // namespace

CupsJob::CupsJob(CupsConnection& connection, PrintQueue queue, PrintLimit limit)
    : connection_(connection), queue_(std::move(queue)), limit_(limit) {}

CupsJob::~CupsJob() {
    if (onItsWay_ || settled_) {
        return;
    }
    const files::HeldSignals held;
    if (id_ != 0) {
        cancel();
    } else if (creationGivenUp_) {
        cancelOrphans();
    }
}

void CupsJob::giveUp(const std::string& why) {
    throw NotPrinted(why);
}

void CupsJob::create(const std::string& title) {
    const files::HeldSignals held;
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queue_.uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    if (!title.empty()) {
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    }
    if (!queue_.media.empty()) {
        ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, queue_.media.c_str());
    }
    createdFrom_ = std::time(nullptr);
    const Reply reply(connection_.call(request), &ippDelete);
    if (reply == nullptr) {
        // The server may have made the job and its answer be on the way still.
        creationGivenUp_ = connection_.gaveUp();
        giveUp(connection_.failure());
    }
    ipp_attribute_t* id = ippFindAttribute(reply.get(), "job-id", IPP_TAG_INTEGER);
    if (!accepted(ippGetStatusCode(reply.get())) || id == nullptr) {
        giveUp(connection_.failure());
    }
    id_ = ippGetInteger(id, 0);
}

void CupsJob::send(const LaidOutDocument& document, PrintProgress& progress) {
    const files::HeldSignals held;
    const int pages = static_cast<int>(document.pageEnds.size());
    progress.pages = pages;
    progress.pagesTaken = 0;
    if (cupsStartDocument(connection_.forCall(), queue_.name.c_str(), id_, nullptr, CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        giveUp(connection_.failure());
    }
    qint64 sent = 0;
    while (sent < document.pdf.size()) {
        if (connection_.cancelled()) {
            giveUp(connection_.failure());
        }
        const qint64 size = std::min(chunkBytes, document.pdf.size() - sent);
        http_t* http = connection_.forCall();
        if (cupsWriteRequestData(http, document.pdf.constData() + sent,
                                 static_cast<std::size_t>(size)) != HTTP_STATUS_CONTINUE ||
            httpFlushWrite(http) < 0) {
            giveUp(connection_.failure());
        }
        sent += size;
        // What the socket still holds has not reached the server.
        const qint64 taken = sent - connection_.unread();
        progress.pagesTaken =
            static_cast<int>(std::count_if(document.pageEnds.begin(), document.pageEnds.end(),
                                           [&](qint64 end) { return end <= taken; }));
    }
    const ipp_status_t status = cupsFinishDocument(connection_.forCall(), queue_.name.c_str());
    if (!accepted(status) || !connection_.transferred()) {
        giveUp(connection_.failure());
    }
    progress.pagesTaken = pages;
}

CupsJob::JobState CupsJob::jobState() {
    ipp_t* request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, queue_.uri, id_);
    static const char* const wanted[] = {"job-impressions-completed", "job-printer-state-message",
                                         "job-state", "job-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const Reply reply(connection_.call(request), &ippDelete);
    if (reply == nullptr || !accepted(ippGetStatusCode(reply.get()))) {
        giveUp(connection_.failure());
    }
    JobState job;
    if (ipp_attribute_t* state = ippFindAttribute(reply.get(), "job-state", IPP_TAG_ENUM)) {
        job.state = static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
    }
    if (ipp_attribute_t* message =
            ippFindAttribute(reply.get(), "job-state-message", IPP_TAG_TEXT)) {
        job.message = withoutFullStop(ippGetString(message, 0, nullptr));
    }
    if (ipp_attribute_t* message =
            ippFindAttribute(reply.get(), "job-printer-state-message", IPP_TAG_TEXT)) {
        job.printersMessage = withoutFullStop(ippGetString(message, 0, nullptr));
    }
    if (ipp_attribute_t* impressions =
            ippFindAttribute(reply.get(), "job-impressions-completed", IPP_TAG_INTEGER)) {
        job.impressions = ippGetInteger(impressions, 0);
    }
    return job;
}

// The job is the printer's once it is completed, or once the server has handed all of it to a
// printer that reports no error; until then the printer may still refuse it.
void CupsJob::follow(PrintProgress& progress) {
    const files::HeldSignals held;
    const auto until = std::chrono::steady_clock::now() + PrintLimit::followJob;
    for (;;) {
        const JobState job = jobState();
        const PrinterState printer = printerState(connection_, queue_.uri);
        const std::string words =
            withoutFullStop(!job.message.empty() ? job.message : printer.message);
        switch (job.state) {
        case IPP_JSTATE_COMPLETED:
            // A printer that refused the document leaves the server a job done without a page,
            // and its words on why.
            if (job.impressions == 0 && !job.printersMessage.empty()) {
                id_ = 0;
                giveUp("the printer refused the document (" + job.printersMessage + ")");
            }
            onItsWay_ = true;
            return;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            id_ = 0;
            giveUp("the printer cancelled the job" + inBrackets(words));
        case IPP_JSTATE_HELD:
            giveUp("the job is held" + inBrackets(words));
        default:
            break;
        }
        if (const std::string error = printer.error(); !error.empty()) {
            giveUp(error);
        }
        const bool processing = job.state == IPP_JSTATE_PROCESSING;
        if (processing && (printer.has("cups-waiting-for-job-completed") || job.impressions > 0)) {
            onItsWay_ = true;
            return;
        }
        progress.say(processing ? QString::fromUtf8("Drukarka przyjmuje wydruk…")
                                : QString::fromUtf8("Wydruk czeka w kolejce drukarki…"));
        if (std::chrono::steady_clock::now() >= until) {
            // Processing, a server only tries to reach the printer until the document is sent.
            giveUp((processing ? "the printer is not available"
                               : "the printer has not started the job") +
                   inBrackets(words));
        }
        connection_.rest();
        for (auto slept = std::chrono::milliseconds(0); slept < followEvery;
             slept += std::chrono::milliseconds(50)) {
            if (connection_.cancelled()) {
                giveUp(connection_.failure());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

// Cancelled first, and then asked: a job the printer finished meanwhile stays finished.
CupsJob::Settled CupsJob::settle() {
    if (id_ == 0) {
        return Settled::cancelled;
    }
    const files::HeldSignals held;
    settled_ = true;
    try {
        CupsConnection connection({PrintLimit::cancel, nullptr});
        ippDelete(connection.call(jobRequest(IPP_OP_CANCEL_JOB, queue_.uri, id_)));
        ipp_t* request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, queue_.uri, id_);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        const Reply reply(connection.call(request), &ippDelete);
        if (reply != nullptr && ippGetStatusCode(reply.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
            return Settled::cancelled; // with its queue
        }
        ipp_attribute_t* state = ippFindAttribute(reply.get(), "job-state", IPP_TAG_ENUM);
        if (state == nullptr) {
            return Settled::unknown;
        }
        onItsWay_ = ippGetInteger(state, 0) == IPP_JSTATE_COMPLETED;
        return onItsWay_ ? Settled::printed : Settled::cancelled;
    } catch (const drill::Error&) {
        return Settled::unknown;
    }
}

// On a connection of its own, as the job's may be broken halfway through a request, and never
// given up for the user's cancel, which is what asked for it.
void CupsJob::cancel() {
    try {
        CupsConnection connection({PrintLimit::cancel, nullptr});
        ippDelete(connection.call(jobRequest(IPP_OP_CANCEL_JOB, queue_.uri, id_)));
    } catch (const drill::Error&) {
        // The server is gone: so is the job, or the server drops it as never completed.
    }
}

// A creation given up may still have made a job, which waits for its document: the user's jobs
// on the queue made since, still waiting for one, are this program's.
void CupsJob::cancelOrphans() {
    try {
        CupsConnection connection({PrintLimit::cancel, nullptr});
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     queue_.uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
        static const char* const wanted[] = {"job-id", "job-state-reasons", "time-at-creation"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(wanted)), nullptr, wanted);
        const Reply reply(connection.call(request), &ippDelete);
        std::vector<int> orphans;
        int id = 0;
        bool incoming = false;
        time_t created = 0;
        const auto keep = [&] {
            if (id != 0 && incoming && created >= createdFrom_ - 1) {
                orphans.push_back(id);
            }
            id = 0;
            incoming = false;
            created = 0;
        };
        for (ipp_attribute_t* attribute = ippFirstAttribute(reply.get()); attribute != nullptr;
             attribute = ippNextAttribute(reply.get())) {
            const char* name = ippGetName(attribute);
            if (name == nullptr) {
                keep();
            } else if (std::string_view(name) == "job-id") {
                id = ippGetInteger(attribute, 0);
            } else if (std::string_view(name) == "time-at-creation") {
                created = ippGetInteger(attribute, 0);
            } else if (std::string_view(name) == "job-state-reasons") {
                for (int i = 0; i < ippGetCount(attribute); ++i) {
                    incoming = incoming || std::string_view(ippGetString(attribute, i, nullptr)) ==
                                               "job-incoming";
                }
            }
        }
        keep();
        for (const int orphan : orphans) {
            ippDelete(connection.call(jobRequest(IPP_OP_CANCEL_JOB, queue_.uri, orphan)));
        }
    } catch (const drill::Error&) {
        // The server is gone: it drops a job that never got its document.
    }
}

} // namespace window

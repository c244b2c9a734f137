// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/print_queue.h"

#include "drill/error.h"
#include "files/held_signals.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <iterator>
#include <memory>

namespace window {

namespace {

constexpr const char* noDefaultPrinter = "There is no default printer currently selected";

using Reply = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

std::string queueUri(const std::string& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
}

Reply printerAttributes(CupsConnection& connection, const std::string& uri) {
    static const char* const wanted[] = {"media-col-default",         "media-default",
                                         "printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message",     "printer-state-reasons"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    Reply reply(connection.call(request), &ippDelete);
    if (reply == nullptr) {
        throw NotPrinted(connection.failure());
    }
    if (ippGetStatusCode(reply.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
        throw drill::Error(noDefaultPrinter);
    }
    if (ippGetStatusCode(reply.get()) > IPP_STATUS_OK_CONFLICTING) {
        throw NotPrinted(connection.failure());
    }
    return reply;
}

int integerIn(ipp_t* collection, const char* name, int otherwise) {
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : otherwise;
}

// In hundredths of a millimetre, as IPP gives sizes.
struct Paper {
    int width = 21000;
    int length = 29700;
    int left = 0, top = 0, right = 0, bottom = 0;
};

Paper paperOf(ipp_t* attributes, const char* chosen) {
    Paper paper;
    if (ipp_attribute_t* col =
            ippFindAttribute(attributes, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t* media = ippGetCollection(col, 0);
        if (ipp_attribute_t* size =
                ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION)) {
            paper.width = integerIn(ippGetCollection(size, 0), "x-dimension", paper.width);
            paper.length = integerIn(ippGetCollection(size, 0), "y-dimension", paper.length);
        }
        paper.left = integerIn(media, "media-left-margin", 0);
        paper.top = integerIn(media, "media-top-margin", 0);
        paper.right = integerIn(media, "media-right-margin", 0);
        paper.bottom = integerIn(media, "media-bottom-margin", 0);
    } else if (ipp_attribute_t* media =
                   ippFindAttribute(attributes, "media-default", IPP_TAG_ZERO)) {
        chosen = chosen != nullptr ? chosen : ippGetString(media, 0, nullptr);
    }
    // The user's own paper for the queue, on the queue's margins.
    const pwg_media_t* size = nullptr;
    if (chosen != nullptr) {
        size = pwgMediaForPWG(chosen);
        size = size != nullptr ? size : pwgMediaForPPD(chosen);
        size = size != nullptr ? size : pwgMediaForLegacy(chosen);
    }
    if (size != nullptr) {
        paper.width = size->width;
        paper.length = size->length;
    }
    return paper;
}

// The document is text in a PDF, whose pixels are only the layout's unit: they are Qt's printer
// pixels, whatever the printer's own resolution. A queue that claims no margins prints on the
// margins of Qt's printers, as no printer prints to the paper's very edge.
PrintPage pageOf(const Paper& paper) {
    constexpr int layoutResolution = 1200;
    const QPageSize size(QSizeF(paper.width / 100.0, paper.length / 100.0), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    const bool noMargins =
        paper.left == 0 && paper.top == 0 && paper.right == 0 && paper.bottom == 0;
    const QPageLayout layout =
        noMargins ? QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Point)
                  : QPageLayout(size, QPageLayout::Portrait,
                                QMarginsF(paper.left / 100.0, paper.top / 100.0,
                                          paper.right / 100.0, paper.bottom / 100.0),
                                QPageLayout::Millimeter);
    return {layout, layoutResolution};
}

PrinterState stateOf(ipp_t* attributes) {
    PrinterState state;
    if (ipp_attribute_t* value = ippFindAttribute(attributes, "printer-state", IPP_TAG_ENUM)) {
        state.state = static_cast<ipp_pstate_t>(ippGetInteger(value, 0));
    }
    if (ipp_attribute_t* value =
            ippFindAttribute(attributes, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
        state.accepting = ippGetBoolean(value, 0) != 0;
    }
    if (ipp_attribute_t* value =
            ippFindAttribute(attributes, "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(value); ++i) {
            state.reasons.emplace_back(ippGetString(value, i, nullptr));
        }
    }
    if (ipp_attribute_t* value =
            ippFindAttribute(attributes, "printer-state-message", IPP_TAG_TEXT)) {
        state.message = ippGetString(value, 0, nullptr);
    }
    return state;
}

std::string inBrackets(const std::string& words) {
    return words.empty() ? "" : " (" + words + ")";
}

} // namespace

bool PrinterState::has(const std::string& reason) const {
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

std::string PrinterState::error() const {
    const auto saidAsError = [](const std::string& reason) {
        return reason.ends_with("-error") || reason == "offline-report" || reason == "shutdown" ||
               reason == "paused";
    };
    std::string words = message;
    while (!words.empty() && words.back() == '.') {
        words.pop_back();
    }
    if (!accepting) {
        return "the printer is not accepting jobs" + inBrackets(words);
    }
    if (state == IPP_PSTATE_STOPPED || has("paused")) {
        return "the printer is paused" + inBrackets(words);
    }
    if (std::any_of(reasons.begin(), reasons.end(), saidAsError)) {
        return "the printer reports a problem" +
               inBrackets(words.empty() ? reasons.front() : words);
    }
    return "";
}

NotPrinted::NotPrinted(const std::string& reason)
    : drill::Error("Nothing was printed: " + reason + ". Save the results instead"), why(reason) {}

std::string mayBePrinted(const std::string& why) {
    return "The report may not have been printed: " + why +
           ". Look at the printer before printing again, or save the results instead";
}

PrintQueue defaultQueue(CupsConnection& connection) {
    const files::HeldSignals held;
    cups_dest_t* dest = cupsGetNamedDest(connection.forCall(), nullptr, nullptr);
    if (dest == nullptr) {
        if (!connection.transferred()) {
            throw NotPrinted(connection.failure());
        }
        throw drill::Error(noDefaultPrinter);
    }
    PrintQueue queue;
    queue.name = dest->name;
    const char* media = cupsGetOption("media", dest->num_options, dest->options);
    media = media != nullptr ? media : cupsGetOption("PageSize", dest->num_options, dest->options);
    const std::string chosen = media != nullptr ? media : "";
    cupsFreeDests(1, dest);

    queue.uri = queueUri(queue.name);
    const Reply attributes = printerAttributes(connection, queue.uri);
    const std::string error = stateOf(attributes.get()).error();
    if (!error.empty()) {
        throw NotPrinted(error);
    }
    queue.page = pageOf(paperOf(attributes.get(), chosen.empty() ? nullptr : chosen.c_str()));
    if (!chosen.empty()) {
        queue.media = chosen;
    } else if (ipp_attribute_t* value =
                   ippFindAttribute(attributes.get(), "media-default", IPP_TAG_ZERO)) {
        queue.media = ippGetString(value, 0, nullptr);
    }
    return queue;
}

PrinterState printerState(CupsConnection& connection, const std::string& uri) {
    return stateOf(printerAttributes(connection, uri).get());
}

} // namespace window

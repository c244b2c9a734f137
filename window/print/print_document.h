// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace window {

// The page a document is laid out on for the default queue: its paper and printable area as the
// print server describes the queue, and the pixels a layout counts in.
struct PrintPage {
    QPageLayout layout;
    int resolution = 1200;
};

// A document laid out as PDF, with the offset in its bytes at which each page has been written,
// so that the pages the printer has taken can be counted.
struct LaidOutDocument {
    QByteArray pdf;
    std::vector<qint64> pageEnds;
};

// Lays the document out on the queue's page once the queue is known; may throw drill::Error.
using LayOut = std::function<LaidOutDocument(const PrintPage& page)>;

// Prints on the default queue while the window goes on repainting, in one conversation with the
// print server of which no step waits longer than its limit: after half a second a box shows
// what is going on, with a Cancel button that works at every step. Returns true once the
// printer has the document or it is certainly on its way, false when the user cancelled (the
// job is cancelled too); throws drill::Error with the error box's message otherwise, saying
// whether anything was printed. The title names the job ("" for none).
bool printDocument(QWidget& window, const std::string& title, const LayOut& layOut);

} // namespace window

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/canvas.h"

#include <string>
#include <vector>

namespace support {

// A line of text as the layout placed it, or as it was read back from a printout: page from 1,
// device pixels.
struct Placed {
    int page;
    int x;
    int y;
    std::string text;
};

// Keeps what the layout asks of a canvas with the given page and line heights.
class RecordingCanvas : public report::Canvas {
  public:
    RecordingCanvas(int pageHeight, int lineHeight)
        : pageHeight_(pageHeight), lineHeight_(lineHeight) {}

    // Every call in order: "begin", "font Courier New 18", "50 50 text", "page", "end", "abort".
    std::vector<std::string> log;
    std::vector<Placed> placed;
    int pages = 0;

    void beginDocument() override {
        log.push_back("begin");
        pages = 1;
    }
    void setFont(const std::string& family, int pointSize) override {
        log.push_back("font " + family + " " + std::to_string(pointSize));
    }
    int pageHeight() const override { return pageHeight_; }
    int lineHeight() const override { return lineHeight_; }
    void drawText(int x, int y, const std::string& text) override {
        log.push_back(std::to_string(x) + " " + std::to_string(y) + " " + text);
        placed.push_back({pages, x, y, text});
    }
    void newPage() override {
        log.push_back("page");
        ++pages;
    }
    void endDocument() override { log.push_back("end"); }
    void abortDocument() override { log.push_back("abort"); }

  private:
    int pageHeight_;
    int lineHeight_;
};

} // namespace support

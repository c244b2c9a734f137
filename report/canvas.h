// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace report {

// A printed document as the report layout needs it; all positions and sizes are device pixels
// from the top-left corner of the printable area.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void beginDocument() = 0;
    virtual void setFont(const std::string& family, int pointSize) = 0;
    virtual int pageHeight() const = 0;
    // The height of one line of text in the current font.
    virtual int lineHeight() const = 0;
    // Draws text with its top-left corner at (x, y).
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Discards a begun document so that nothing is printed.
    virtual void abortDocument() = 0;
};

} // namespace report

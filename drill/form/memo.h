// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/control.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The history box's text, as paragraphs of UTF-8 text. Where a paragraph too long for the box
// is wrapped into several shown lines is the box's to tell, when the report is made.
// A line feed, a carriage return, CR LF and the paragraph separator U+2029 end a paragraph
// wherever they come from; an empty text has no paragraphs.
class TMemo : public Control {
  public:
    TMemo(std::string name, std::string_view text);

    void append(std::string_view text);
    void clear();
    void setText(std::string_view text);
    // The whole text, paragraphs separated by "\n".
    std::string text() const;

    const std::vector<std::string>& paragraphs() const { return paragraphs_; }
    std::size_t paragraphCount() const { return paragraphs_.size(); }
    const std::string& paragraph(std::size_t i) const { return paragraphs_[i]; }
    // The user's edit in the box: the paragraphs from first, removed of them, become these.
    void replaceParagraphs(std::size_t first, std::size_t removed,
                           std::vector<std::string> paragraphs);

  private:
    void add(std::string_view text);
    void dropLoneEmptyParagraph();

    std::vector<std::string> paragraphs_;
};

} // namespace drill

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/control.h"
#include "drill/screen.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The history box. It holds paragraphs of UTF-8 text but, like the box on screen, counts and
// reads them as the lines they are shown on, broken where the screen says the box breaks them.
// A line feed, a carriage return, CR LF and the paragraph separator U+2029 end a paragraph
// wherever they come from; an empty text has no lines.
class TMemo : public Control {
  public:
    // The design's text is taken unbroken: the screen is first asked once the box is laid out.
    TMemo(std::string name, std::string_view text, const Screen& screen);

    void append(std::string_view text);
    void clear();
    void setText(std::string_view text);
    // The whole text, paragraphs separated by "\n".
    std::string text() const;

    std::size_t paragraphCount() const { return paragraphs_.size(); }
    const std::string& paragraph(std::size_t i) const { return paragraphs_[i].text; }
    // The user's edit in the box: the paragraphs from first, removed of them, become these.
    void replaceParagraphs(std::size_t first, std::size_t removed,
                           std::vector<std::string> paragraphs);
    // The box breaks its lines differently now (another width or font): asks for every
    // paragraph again.
    void rebreak();

    std::size_t count() const { return lineCount_; }
    std::vector<std::string> lines() const;

  private:
    struct Paragraph {
        std::string text;
        // Byte offsets where the shown lines after the first begin.
        std::vector<std::size_t> breaks;
    };
    // Adds the text's paragraphs unbroken, a line each until they are broken.
    void add(std::string_view text);
    // Asks the screen where the paragraphs from first to before end break. Asked once the box
    // holds them, it answers from the layout it shows them with.
    void breakParagraphs(std::size_t first, std::size_t end);
    void dropLoneEmptyParagraph();

    const Screen& screen_;
    std::vector<Paragraph> paragraphs_;
    std::size_t lineCount_ = 0;
};

} // namespace drill

#pragma once

#include "drill/control.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The history box. It holds paragraphs of UTF-8 text but, like the box on screen, counts and
// reads them as the lines they are shown on: a paragraph wider than the box wraps after the
// last space that fits, or inside a word too long for a line.
class TMemo : public Control {
  public:
    // Wide enough for every history line the drill writes.
    static constexpr std::size_t defaultWrapWidth = 27;

    TMemo(std::string name, std::string_view text);

    void append(std::string_view paragraph);
    void clear();
    // The whole text, paragraphs separated by "\n", as the user may edit it.
    void setText(std::string_view text);
    std::string text() const;
    std::string lastParagraph() const;

    std::size_t count() const { return lines_.size(); }
    const std::string& line(std::size_t i) const { return lines_[i].text; }
    std::vector<std::string> lines() const;

    std::size_t wrapWidth() const { return wrapWidth_; }
    // The width of the box in characters, at least 1.
    void setWrapWidth(std::size_t characters);

  private:
    struct Line {
        std::string text;
        bool continuesParagraph;
    };
    void appendWrapped(std::string_view paragraph);
    void rebuild(std::string_view text);

    std::vector<Line> lines_;
    std::size_t wrapWidth_ = defaultWrapWidth;
};

} // namespace drill

// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/memo.h"

#include "drill/utf8.h"

#include <algorithm>
#include <iterator>

namespace drill {

namespace {

// Keeps the history as paragraphs but counts it in shown lines: a paragraph makes one line more
// than it has breaks, and lineCount_ holds that sum, so an edit must keep both in step. New text
// is split, stored unbroken and then broken where the screen says. append and setText notify
// before they ask for breaks, since the views must hold the paragraphs first; replaceParagraphs
// takes an edit made in the box itself, so it asks first and notifies last.
constexpr std::string_view paragraphSeparator = "\u2029";
// Ends its line on screen and shows as nothing, so the line's text stops before it.
constexpr std::string_view lineSeparator = "\u2028";

// The paragraphs of a text, split at every line end.
std::vector<std::string> paragraphsOf(std::string_view text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = 0;
        if (text[i] == '\n') {
            end = 1;
        } else if (text[i] == '\r') {
            // CR LF is one end, so "a\r\nb" gets no empty paragraph in the middle; substr stops at
            // the end of the text, so a final lone CR is read within bounds.
            end = text.substr(i, 2) == "\r\n" ? 2 : 1;
        } else if (text.substr(i, paragraphSeparator.size()) == paragraphSeparator) {
            end = paragraphSeparator.size();
        }
        if (end == 0) {
            ++i;
            continue;
        }
        paragraphs.emplace_back(text.substr(start, i - start));
        i += end;
        start = i;
    }
    // The rest counts even when empty: "a\n" gives "a" and "", and an empty text gives one empty
    // paragraph.
    paragraphs.emplace_back(text.substr(start));
    return paragraphs;
}

} // namespace

TMemo::TMemo(std::string name, std::string_view text, const Screen& screen)
    : Control(std::move(name), false), screen_(screen) {
    for (auto& paragraph : paragraphsOf(text)) {
        paragraphs_.push_back({std::move(paragraph), {}});
    }
    lineCount_ = paragraphs_.size();
    dropLoneEmptyParagraph();
}

// Only breaks that cut the text at characters, in order, are taken.
void TMemo::breakParagraphs(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        Paragraph& paragraph = paragraphs_[i];
        const std::string& text = paragraph.text;
        std::vector<std::size_t> breaks = screen_.historyLineBreaks(i, text);
        std::size_t previous = 0;
        // previous carries over from one break to the next: for a text of five ASCII bytes, breaks
        // 0, 3, 3, 5 leave only 3. The size test has to come before text[at] is read.
        std::erase_if(breaks, [&](std::size_t at) {
            if (at <= previous || at >= text.size() || !utf8::startsCharacter(text[at])) {
                return true;
            }
            previous = at;
            return false;
        });
        lineCount_ = lineCount_ - paragraph.breaks.size() + breaks.size();
        paragraph.breaks = std::move(breaks);
    }
}

// The box shows an empty text as one empty paragraph, which is no line.
void TMemo::dropLoneEmptyParagraph() {
    if (paragraphs_.size() == 1 && paragraphs_.front().text.empty()) {
        paragraphs_.clear();
        lineCount_ = 0;
    }
}

void TMemo::add(std::string_view text) {
    for (auto& paragraph : paragraphsOf(text)) {
        paragraphs_.push_back({std::move(paragraph), {}});
        ++lineCount_;
    }
    dropLoneEmptyParagraph();
}

void TMemo::append(std::string_view text) {
    const std::size_t before = paragraphs_.size();
    add(text);
    // Empty text added to an empty history is dropped again, which leaves nothing to announce or
    // break.
    if (paragraphs_.size() != before) {
        notify(Change::LineAppended);
        breakParagraphs(before, paragraphs_.size());
    }
}

void TMemo::clear() {
    if (paragraphs_.empty()) {
        return;
    }
    paragraphs_.clear();
    lineCount_ = 0;
    notify(Change::Lines);
}

void TMemo::setText(std::string_view text) {
    if (text == this->text()) {
        return;
    }
    paragraphs_.clear();
    lineCount_ = 0;
    add(text);
    notify(Change::Lines);
    breakParagraphs(0, paragraphs_.size());
}

std::string TMemo::text() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += paragraphs_[i].text;
    }
    return text;
}

void TMemo::replaceParagraphs(std::size_t first, std::size_t removed,
                              std::vector<std::string> paragraphs) {
    // An empty history has no paragraph here but one in the box, whose edits count it. With it put
    // back, typing "x" as first 0, removed 1 ends at 1 - 1 + 1 = 1 line.
    if (paragraphs_.empty()) {
        paragraphs_.emplace_back();
        lineCount_ = 1;
    }
    first = std::min(first, paragraphs_.size());
    removed = std::min(removed, paragraphs_.size() - first);
    // The old lines are subtracted while their breaks are still there; the steps below overwrite
    // or erase them.
    for (std::size_t i = first; i < first + removed; ++i) {
        lineCount_ -= paragraphs_[i].breaks.size() + 1;
    }
    // Paragraphs replaced one for one stay where they are: typing moves nothing.
    const std::size_t inPlace = std::min(removed, paragraphs.size());
    for (std::size_t i = 0; i < inPlace; ++i) {
        paragraphs_[first + i] = {std::move(paragraphs[i]), {}};
    }
    // Three paragraphs replaced by one overwrite the first and erase two; one replaced by three is
    // overwritten and two are inserted after it.
    const auto rest = paragraphs_.begin() + static_cast<std::ptrdiff_t>(first + inPlace);
    if (removed > inPlace) {
        paragraphs_.erase(rest, rest + static_cast<std::ptrdiff_t>(removed - inPlace));
    } else {
        std::vector<Paragraph> added;
        for (std::size_t i = inPlace; i < paragraphs.size(); ++i) {
            added.push_back({std::move(paragraphs[i]), {}});
        }
        paragraphs_.insert(rest, std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
    }
    // One line each for now; breakParagraphs adds the rest. The strings were moved out, but the
    // vector keeps its size.
    lineCount_ += paragraphs.size();
    breakParagraphs(first, first + paragraphs.size());
    dropLoneEmptyParagraph();
    notify(Change::Lines);
}

void TMemo::rebreak() {
    breakParagraphs(0, paragraphs_.size());
    notify(Change::Lines);
}

std::vector<std::string> TMemo::lines() const {
    std::vector<std::string> lines;
    lines.reserve(lineCount_);
    for (const auto& paragraph : paragraphs_) {
        std::size_t start = 0;
        // One pass more than there are breaks: the last line runs to the end of the text.
        for (std::size_t i = 0; i <= paragraph.breaks.size(); ++i) {
            const std::size_t end =
                i < paragraph.breaks.size() ? paragraph.breaks[i] : paragraph.text.size();
            std::string_view line = std::string_view(paragraph.text).substr(start, end - start);
            if (line.ends_with(lineSeparator)) {
                line.remove_suffix(lineSeparator.size());
            }
            lines.emplace_back(line);
            start = end;
        }
    }
    return lines;
}

} // namespace drill

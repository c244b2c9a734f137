// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/form/memo.h"

#include <algorithm>
#include <iterator>

namespace drill {

namespace {

constexpr std::string_view paragraphSeparator = "\u2029";

// The paragraphs of a text, split at every line end.
std::vector<std::string> paragraphsOf(std::string_view text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = 0;
        if (text[i] == '\n') {
            end = 1;
        } else if (text[i] == '\r') {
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
    paragraphs.emplace_back(text.substr(start));
    return paragraphs;
}

} // namespace

TMemo::TMemo(std::string name, std::string_view text)
    : Control(std::move(name), false), paragraphs_(paragraphsOf(text)) {
    dropLoneEmptyParagraph();
}

// The box shows an empty text as one empty paragraph, which is no paragraph.
void TMemo::dropLoneEmptyParagraph() {
    if (paragraphs_.size() == 1 && paragraphs_.front().empty()) {
        paragraphs_.clear();
    }
}

void TMemo::add(std::string_view text) {
    for (auto& paragraph : paragraphsOf(text)) {
        paragraphs_.push_back(std::move(paragraph));
    }
    dropLoneEmptyParagraph();
}

void TMemo::append(std::string_view text) {
    const std::size_t before = paragraphs_.size();
    add(text);
    if (paragraphs_.size() != before) {
        notify(Change::LineAppended);
    }
}

void TMemo::clear() {
    if (paragraphs_.empty()) {
        return;
    }
    paragraphs_.clear();
    notify(Change::Lines);
}

void TMemo::setText(std::string_view text) {
    if (text == this->text()) {
        return;
    }
    paragraphs_.clear();
    add(text);
    notify(Change::Lines);
}

std::string TMemo::text() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += paragraphs_[i];
    }
    return text;
}

void TMemo::replaceParagraphs(std::size_t first, std::size_t removed,
                              std::vector<std::string> paragraphs) {
    if (paragraphs_.empty()) {
        paragraphs_.emplace_back();
    }
    first = std::min(first, paragraphs_.size());
    removed = std::min(removed, paragraphs_.size() - first);
    // Paragraphs replaced one for one stay where they are: typing moves nothing.
    const std::size_t inPlace = std::min(removed, paragraphs.size());
    std::move(paragraphs.begin(), paragraphs.begin() + static_cast<std::ptrdiff_t>(inPlace),
              paragraphs_.begin() + static_cast<std::ptrdiff_t>(first));
    const auto rest = paragraphs_.begin() + static_cast<std::ptrdiff_t>(first + inPlace);
    if (removed > inPlace) {
        paragraphs_.erase(rest, rest + static_cast<std::ptrdiff_t>(removed - inPlace));
    } else {
        paragraphs_.insert(
            rest,
            std::make_move_iterator(paragraphs.begin() + static_cast<std::ptrdiff_t>(inPlace)),
            std::make_move_iterator(paragraphs.end()));
    }
    dropLoneEmptyParagraph();
    notify(Change::Lines);
}

} // namespace drill

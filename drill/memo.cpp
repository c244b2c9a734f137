#include "drill/memo.h"

#include "drill/utf8.h"

#include <algorithm>

namespace drill {

namespace {

// Byte offset just past the first n characters of text, or text.size() if it has fewer.
std::size_t offsetOfCharacter(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (utf8::startsCharacter(text[i]) && seen++ == n)
            return i;
    }
    return i;
}

} // namespace

TMemo::TMemo(std::string name, std::string_view text) : Control(std::move(name), false) {
    rebuild(text);
}

void TMemo::appendWrapped(std::string_view paragraph) {
    bool continued = false;
    for (;;) {
        const std::size_t fits = offsetOfCharacter(paragraph, wrapWidth_);
        if (fits == paragraph.size()) {
            lines_.push_back({std::string(paragraph), continued});
            return;
        }
        // A space right after the last character that fits may still end the line.
        std::size_t cut = fits;
        const std::size_t space = paragraph.substr(0, fits + 1).rfind(' ');
        if (space != std::string_view::npos) {
            cut = space + 1;
            while (cut < paragraph.size() && paragraph[cut] == ' ')
                ++cut;
            if (cut == paragraph.size()) {
                lines_.push_back({std::string(paragraph), continued});
                return;
            }
        }
        lines_.push_back({std::string(paragraph.substr(0, cut)), continued});
        paragraph.remove_prefix(cut);
        continued = true;
    }
}

void TMemo::append(std::string_view paragraph) {
    appendWrapped(paragraph);
    notify(Change::LineAppended);
}

void TMemo::clear() {
    if (lines_.empty())
        return;
    lines_.clear();
    notify(Change::Lines);
}

void TMemo::setText(std::string_view text) {
    if (text == this->text())
        return;
    rebuild(text);
    notify(Change::Lines);
}

void TMemo::rebuild(std::string_view text) {
    lines_.clear();
    if (!text.empty()) {
        for (;;) {
            const std::size_t end = text.find('\n');
            appendWrapped(text.substr(0, end));
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
    }
}

std::string TMemo::text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0 && !lines_[i].continuesParagraph)
            text += '\n';
        text += lines_[i].text;
    }
    return text;
}

std::string TMemo::lastParagraph() const {
    std::size_t first = lines_.size();
    while (first > 0 && lines_[--first].continuesParagraph) {
    }
    std::string paragraph;
    for (std::size_t i = first; i < lines_.size(); ++i)
        paragraph += lines_[i].text;
    return paragraph;
}

std::vector<std::string> TMemo::lines() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const auto& line : lines_)
        texts.push_back(line.text);
    return texts;
}

void TMemo::setWrapWidth(std::size_t characters) {
    characters = std::max<std::size_t>(characters, 1);
    if (characters == wrapWidth_)
        return;
    const std::string whole = text();
    wrapWidth_ = characters;
    rebuild(whole);
    notify(Change::Lines);
}

} // namespace drill

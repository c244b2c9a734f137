// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"
#include "reading/text_lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// What one file's text holds, before it is set beside the other files.
struct ParsedReport {
    // Set when the text is no report to read, with the reason in Polish.
    std::optional<std::string> skipReason;
    Summary summary;
    std::vector<Question> questions;
    std::vector<Remark> remarks;
    // The whole text's fingerprint, and the history's after each of its lines, to find the same
    // report or its history again in another file.
    std::uint64_t textHash = 0;
    std::vector<std::uint64_t> historyHashes;
    // Kept as the drill writes it, not converted by an editor.
    bool asSaved = false;
};

inline constexpr std::uint32_t summaryLineCount = 5;

ParsedReport parseReport(const TextLines& text);

} // namespace reading

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's companion reads what the drill saved, free of any window toolkit: the files and
// what each honestly holds (here), the class table (class_table.h), the fact grids
// (fact_grids.h), the progress over time (progress.h) and the exports (export.h). The
// companion's window and its command line (companion/) only show what these return. Every text
// is UTF-8; the texts meant for the teacher are Polish.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reading {

// In the order of the drill's signs "+-*:".
enum class Operation : std::uint8_t { Addition, Subtraction, Multiplication, Division };
inline constexpr std::size_t operationCount = 4;
inline constexpr std::array<char, operationCount> operationSigns{'+', '-', '*', ':'};

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend auto operator<=>(const Date&, const Date&) = default;
};
// "2026-03-02".
std::string isoDate(const Date& date);

// Where a file's child or date was taken from; a date from the file's time is marked as such.
enum class Source : std::uint8_t { FileName, Folder, FileTime };

// One counted history line: a question the drill posed and judged, judged again here from its
// operands.
struct Question {
    std::uint32_t line = 0; // in the file, from 1
    Operation operation = Operation::Addition;
    std::int32_t first = 0;
    std::int32_t second = 0;
    // As written; empty for an empty answer or a time-out with nothing typed.
    std::string answer;
    bool right = false;
};

// The four summary lines as numbers; the score as written, in percent.
struct Summary {
    std::int64_t asked = 0;
    std::int64_t right = 0;
    std::int64_t wrong = 0;
    double score = 0;
};

enum class Status : std::uint8_t { Read, ReadWithRemarks, Skipped };

enum class RemarkKind : std::uint8_t {
    NotAQuestion,     // a line that is neither a question nor a pause, with its line number
    SummaryDisagrees, // the summary counts otherwise than the lines, and why
    Duplicate,        // the same report as another file
    BeginsWithOther,  // the history begins with another file's history
};

struct Remark {
    RemarkKind kind = RemarkKind::NotAQuestion;
    std::uint32_t line = 0; // 0 where the remark is of the whole file
    std::string text;       // Polish, e.g. "wiersz 19: nie jest pytaniem: „Ania, brawo!”"
};

struct ReportFile {
    std::string path;
    Status status = Status::Skipped;
    // Why a skipped file was skipped, in Polish: "pusty plik", "plik binarny, nie tekst",
    // "to nie raport: drugi wiersz nie jest „Liczba prawidłowych odpowiedzi: …”", "plik
    // urwany w wierszu 7: …", "plik za duży na raport…", "brak uprawnień do odczytu: Permission
    // denied"…
    std::string reason;
    std::vector<Remark> remarks;

    std::string child;    // as shown: "Ania Kowalska"
    std::string childKey; // the same child however the name is written: "ania kowalska"
    Source childFrom = Source::FileName;
    Date date;
    Source dateFrom = Source::FileName;

    Summary summary;
    std::vector<Question> questions;
    // The history began with another file's (the drill saved twice in one run): the questions
    // from this index on are this file's own part, and only they are counted while ownPartOnly.
    std::size_t ownPartBegin = 0;
    bool ownPartOnly = true;
    // The file this one begins with or repeats, as an index into the reading's files.
    std::optional<std::size_t> sameAs;

    // The questions that count: the own part, or all of them.
    std::size_t firstCounted() const { return ownPartOnly ? ownPartBegin : 0; }
};

// Where a child or a date was taken from, in Polish: "nazwa pliku", "folder", "czas zapisu pliku".
std::string sourceText(Source source);

// The short Polish status of a file, as listed beside the table: "przeczytany", "przeczytany,
// 3 uwagi", "pominięty: pusty plik".
std::string statusText(const ReportFile& file);

struct Reading {
    // Every file met, in the order given and, within a folder, by name; never fails as a whole.
    std::vector<ReportFile> files;
    std::size_t skipped() const;
    std::size_t read() const { return files.size() - skipped(); }
};

// Reads the files and the folders (with one level of subfolders, a child's each) at the paths;
// hidden files are left out, deeper folders listed as skipped, a file named twice listed once.
Reading readPaths(const std::vector<std::string>& paths);

} // namespace reading

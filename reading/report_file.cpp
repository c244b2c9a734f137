// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/report_file.h"

#include "reading/file_name.h"
#include "reading/parse_report.h"
#include "reading/polish.h"
#include "reading/text_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace reading {

namespace {

// A report of a whole school day of drill is a few hundred kilobytes; past this a file is no
// report, and reading it would only hold the rest up.
constexpr off_t largestReport = 16 * 1024 * 1024;

std::string systemReason(int error) {
    return std::strerror(error);
}

// Why a path cannot be opened, with the system's own words.
std::string openingReason(int error) {
    return (error == EACCES || error == EPERM ? "brak uprawnień do odczytu: "
                                              : "nie można otworzyć: ") +
           systemReason(error);
}

std::string baseName(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.remove_suffix(1);
    }
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        char here[4096];
        return getcwd(here, sizeof here) ? baseName(here) : std::string();
    }
    return baseName(path.substr(0, slash == 0 ? 1 : slash));
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

struct Found {
    std::string path;
    std::optional<std::string> reason; // skipped before it is opened
};

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::optional<std::string> error;
};

Listing listFolder(const std::string& folder) {
    Listing listing;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        listing.error = systemReason(errno);
        return listing;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with('.')) {
            continue;
        }
        const std::string path = joined(folder, name);
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            listing.folders.push_back(path);
        } else {
            listing.files.push_back(path);
        }
    }
    closedir(dir);
    const auto byName = [](const std::string& a, const std::string& b) {
        return polish::alphabeticallyBefore(baseName(a), baseName(b));
    };
    std::sort(listing.files.begin(), listing.files.end(), byName);
    std::sort(listing.folders.begin(), listing.folders.end(), byName);
    return listing;
}

// The files at the paths: a folder's own and those of its subfolders, a child's each.
std::vector<Found> filesAt(const std::vector<std::string>& paths) {
    std::vector<Found> found;
    for (const auto& path : paths) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            found.push_back({path, openingReason(errno)});
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            found.push_back({path, std::nullopt});
            continue;
        }
        const Listing top = listFolder(path);
        if (top.error) {
            found.push_back({path, "nie można przeczytać folderu: " + *top.error});
            continue;
        }
        for (const auto& file : top.files) {
            found.push_back({file, std::nullopt});
        }
        for (const auto& folder : top.folders) {
            const Listing inner = listFolder(folder);
            if (inner.error) {
                found.push_back({folder, "nie można przeczytać folderu: " + *inner.error});
                continue;
            }
            for (const auto& file : inner.files) {
                found.push_back({file, std::nullopt});
            }
            for (const auto& deeper : inner.folders) {
                found.push_back({deeper, "folder głębiej niż jeden poziom pod wybranym: nie "
                                         "czytany"});
            }
        }
    }
    return found;
}

// The file's bytes, or why they cannot be had.
struct Contents {
    std::string bytes;
    std::optional<std::string> reason;
    std::time_t modified = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

Contents contentsOf(const std::string& path) {
    Contents contents;
    // Not blocking: a pipe or a device without data is not waited for.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        contents.reason = (error == EACCES || error == EPERM ? "brak uprawnień do odczytu: "
                                                             : "nie można otworzyć: ") +
                          systemReason(error);
        return contents;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        contents.reason = "nie można odczytać: " + systemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        contents.reason = "to nie zwykły plik";
    } else if (info.st_size > largestReport) {
        contents.reason = "plik za duży na raport (" +
                          polish::decimalComma(static_cast<double>(info.st_size) / 1048576.0) +
                          " MiB; raport ma najwyżej 16 MiB)";
    } else {
        contents.modified = info.st_mtime;
        contents.device = info.st_dev;
        contents.inode = info.st_ino;
        contents.bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t have = 0;
        while (have < contents.bytes.size()) {
            const ssize_t got =
                read(fd, contents.bytes.data() + have, contents.bytes.size() - have);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                contents.reason = "błąd odczytu: " + systemReason(errno);
                break;
            }
            if (got == 0) {
                break; // shrank while read: what is there is read
            }
            have += static_cast<std::size_t>(got);
        }
        contents.bytes.resize(have);
    }
    close(fd);
    return contents;
}

Date localDate(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

void nameFile(ReportFile& file, std::time_t modified) {
    const NameParts own = nameParts(validUtf8(stem(baseName(file.path))));
    const NameParts folder = nameParts(validUtf8(folderOf(file.path)));
    file.child = own.child;
    file.childFrom = Source::FileName;
    if (file.child.empty()) {
        file.child =
            folder.child.empty() ? polish::capitalizedWords(folderOf(file.path)) : folder.child;
        file.childFrom = Source::Folder;
    }
    file.childKey = polish::lowerCase(file.child);
    if (own.date) {
        file.date = *own.date;
        file.dateFrom = Source::FileName;
    } else if (folder.date) {
        file.date = *folder.date;
        file.dateFrom = Source::Folder;
    } else {
        file.date = localDate(modified);
        file.dateFrom = Source::FileTime;
    }
}

std::string shownName(const std::string& path) {
    return "„" + validUtf8(baseName(path)) + "”";
}

// A history shorter than this is too likely to begin another by chance.
constexpr std::size_t shortestSharedHistory = 3;

std::uint64_t prefixKey(std::uint64_t hash, std::size_t lines) {
    return hash ^ (static_cast<std::uint64_t>(lines) * 0x9E3779B97F4A7C15ULL);
}

// What tells a report from another. Two children's short reports may well be alike (nothing
// answered yet), so below a few lines of history the child is part of it.
std::uint64_t textKey(const ReportFile& file, const ParsedReport& report) {
    if (report.historyHashes.size() >= shortestSharedHistory) {
        return report.textHash;
    }
    std::uint64_t key = report.textHash;
    for (const char c : file.childKey) {
        key = (key ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return key;
}

// Marks the files that repeat another, and those whose history begins with another's.
void compareFiles(std::vector<ReportFile>& files, std::vector<ParsedReport>& parsed) {
    std::unordered_map<std::uint64_t, std::size_t> byText;
    std::unordered_map<std::uint64_t, std::size_t> byHistory;
    // Of a report and its copies, the one as the drill saved it is the original.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].status != Status::Skipped && parsed[i].asSaved) {
            byText.try_emplace(textKey(files[i], parsed[i]), i);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].status == Status::Skipped) {
            continue;
        }
        const auto& history = parsed[i].historyHashes;
        byText.try_emplace(textKey(files[i], parsed[i]), i);
        if (history.size() >= shortestSharedHistory) {
            byHistory.try_emplace(prefixKey(history.back(), history.size()), i);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        ReportFile& file = files[i];
        if (file.status == Status::Skipped) {
            continue;
        }
        if (const auto same = byText.find(textKey(file, parsed[i])); same->second != i) {
            file.sameAs = same->second;
            file.ownPartBegin = file.questions.size();
            file.remarks.push_back({RemarkKind::Duplicate, 0,
                                    "ten sam raport co " + shownName(files[same->second].path) +
                                        ": nie liczony drugi raz"});
            continue;
        }
        const auto& history = parsed[i].historyHashes;
        for (std::size_t lines = history.size(); lines >= shortestSharedHistory; --lines) {
            const auto other = byHistory.find(prefixKey(history[lines - 1], lines));
            if (other == byHistory.end() || other->second == i) {
                continue;
            }
            const auto ownLine = static_cast<std::uint32_t>(summaryLineCount + lines + 1);
            file.sameAs = other->second;
            file.ownPartBegin = static_cast<std::size_t>(
                std::partition_point(file.questions.begin(), file.questions.end(),
                                     [ownLine](const Question& q) { return q.line < ownLine; }) -
                file.questions.begin());
            file.remarks.push_back(
                {RemarkKind::BeginsWithOther, ownLine,
                 "historia zaczyna się historią pliku " + shownName(files[other->second].path) +
                     " (raport zapisany drugi raz w tym samym ćwiczeniu); część własna tego "
                     "pliku zaczyna się od wiersza " +
                     std::to_string(ownLine) + " i tylko ona jest liczona"});
            break;
        }
    }
}

} // namespace

std::string isoDate(const Date& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string sourceText(Source source) {
    switch (source) {
    case Source::FileName:
        return "nazwa pliku";
    case Source::Folder:
        return "folder";
    case Source::FileTime:
        break;
    }
    return "czas zapisu pliku";
}

std::string statusText(const ReportFile& file) {
    switch (file.status) {
    case Status::Read:
        return "przeczytany";
    case Status::ReadWithRemarks:
        return "przeczytany, " + polish::counted(static_cast<std::int64_t>(file.remarks.size()),
                                                 "uwaga", "uwagi", "uwag");
    case Status::Skipped:
        break;
    }
    return "pominięty: " + file.reason;
}

std::size_t Reading::skipped() const {
    return static_cast<std::size_t>(std::count_if(
        files.begin(), files.end(), [](const auto& f) { return f.status == Status::Skipped; }));
}

Reading readPaths(const std::vector<std::string>& paths) {
    Reading reading;
    std::vector<ParsedReport> parsed;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (auto& found : filesAt(paths)) {
        ReportFile file;
        file.path = std::move(found.path);
        ParsedReport report;
        Contents contents;
        if (!found.reason) {
            contents = contentsOf(file.path);
            if (!contents.reason && !seen.insert({contents.device, contents.inode}).second) {
                continue; // the same file named twice is listed once
            }
        }
        if (found.reason || contents.reason) {
            file.reason = found.reason ? *found.reason : *contents.reason;
        } else if (contents.bytes.empty()) {
            file.reason = "pusty plik";
        } else if (looksBinary(contents.bytes)) {
            file.reason = "plik binarny, nie tekst";
        } else {
            report = parseReport(textLines(contents.bytes));
            if (report.skipReason) {
                file.reason = *report.skipReason;
            }
        }
        if (file.reason.empty()) {
            file.status = Status::Read;
            file.summary = report.summary;
            file.questions = std::move(report.questions);
            // Held for the whole reading: no room to grow into.
            file.questions.shrink_to_fit();
            file.remarks = std::move(report.remarks);
            nameFile(file, contents.modified);
        }
        reading.files.push_back(std::move(file));
        parsed.push_back(std::move(report));
    }
    compareFiles(reading.files, parsed);
    for (auto& file : reading.files) {
        if (file.status != Status::Skipped && !file.remarks.empty()) {
            file.status = Status::ReadWithRemarks;
        }
    }
    return reading;
}

} // namespace reading

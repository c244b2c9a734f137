// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/command_line.h"

#include "companion/files_read.h"
#include "files/file_error.h"
#include "reading/class_table.h"
#include "reading/export.h"
#include "reading/text_lines.h"

#include <algorithm>
#include <ostream>

namespace companion {

namespace {

constexpr const char* program = "tarvelio-wyniki";

constexpr const char* usage =
    "Użycie: tarvelio-wyniki [--table] [--export PLIK.xlsx|PLIK.csv] [FOLDER|PLIK...]\n"
    "Czyta raporty zapisane przez Tarvelio i pokazuje wyniki klasy.\n"
    "Bez --table i --export otwiera okno.\n"
    "\n"
    "  --table          wypisuje tabelę klasy\n"
    "  --export PLIK    zapisuje tabelę, siatki i wiersze do PLIK.xlsx albo tabelę do PLIK.csv\n"
    "  --help           pokazuje tę pomoc\n"
    "  --version        pokazuje wersję\n"
    "\n"
    "Kod wyjścia: 0 gdy przeczytano każdy plik, 1 gdy niektóre pominięto, 2 przy błędnym\n"
    "wywołaniu, gdy nic nie dało się przeczytać albo gdy eksportu nie dało się zapisać.\n";

enum class ExportKind { None, Xlsx, Csv };

ExportKind exportKind(const std::string& path) {
    std::string lower;
    for (const char c : path) {
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (lower.ends_with(".xlsx")) {
        return ExportKind::Xlsx;
    }
    if (lower.ends_with(".csv")) {
        return ExportKind::Csv;
    }
    return ExportKind::None;
}

// A path as the terminal is to show it: UTF-8, and no control character that would steer it.
std::string shown(const std::string& path) {
    std::string text = reading::validUtf8(path);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return text;
}

// Whether what was to be written out was: a help or a table lost on a full disk is no success.
bool written(std::ostream& out, std::ostream& err, const char* what) {
    if (!out) {
        err << program << ": nie udało się wypisać " << what << "\n";
    }
    return static_cast<bool>(out);
}

CommandLineOutcome usageError(std::ostream& err, const std::string& message) {
    err << program << ": " << message << "\n"
        << "Więcej: " << program << " --help\n";
    return {2, {}};
}

} // namespace

CommandLineOutcome runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                  std::ostream& err) {
    bool table = false;
    std::optional<std::string> exportPath;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            out << usage << std::flush;
            return {written(out, err, "pomocy") ? 0 : 2, {}};
        } else if (argument == "--version") {
            out << program << " " << TARVELIO_VERSION << "\n" << std::flush;
            return {written(out, err, "wersji") ? 0 : 2, {}};
        } else if (argument == "--table") {
            table = true;
        } else if (argument == "--export" || argument.starts_with("--export=")) {
            if (exportPath) {
                return usageError(err, "--export można podać tylko raz");
            }
            if (argument == "--export") {
                if (++i == arguments.size()) {
                    return usageError(err, "po --export brak nazwy pliku");
                }
                exportPath = arguments[i];
            } else {
                exportPath = argument.substr(std::string_view("--export=").size());
            }
            if (exportKind(*exportPath) == ExportKind::None) {
                return usageError(err, "plik eksportu musi mieć rozszerzenie .xlsx albo .csv: „" +
                                           *exportPath + "”");
            }
        } else {
            return usageError(err, "nieznana opcja „" + argument + "”");
        }
    }
    if (!table && !exportPath) {
        return {std::nullopt, paths};
    }
    if (paths.empty()) {
        return usageError(err, "podaj folder albo pliki z raportami");
    }
    const reading::Reading reading = reading::readPaths(paths);
    for (const auto& file : reading.files) {
        if (file.status == reading::Status::Skipped) {
            err << program << ": pominięty „" << shown(file.path) << "”: " << file.reason << "\n";
        }
    }
    if (reading.read() == 0) {
        err << program << ": żaden z podanych plików nie jest raportem do przeczytania\n";
        return {2, {}};
    }
    if (table) {
        out << reading::tableText(reading::classTable(reading)) << std::flush;
        if (!written(out, err, "tabeli")) {
            return {2, {}};
        }
    }
    if (exportPath && isOneOfTheFilesRead(*exportPath, reading)) {
        err << program << ": nie zapisano „" << shown(*exportPath)
            << "”: to jeden z czytanych plików, który eksport by zastąpił\n";
        return {2, {}};
    }
    if (exportPath) {
        try {
            if (exportKind(*exportPath) == ExportKind::Xlsx) {
                reading::exportXlsx(*exportPath, reading);
            } else {
                reading::exportCsv(*exportPath, reading);
            }
        } catch (const files::FileError& error) {
            err << program << ": nie zapisano „" << shown(*exportPath) << "”: " << error.what()
                << "\n";
            return {2, {}};
        }
    }
    return {reading.skipped() == 0 ? 0 : 1, {}};
}

} // namespace companion

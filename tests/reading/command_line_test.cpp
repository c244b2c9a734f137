// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/command_line.h"
#include "tests/reading/report_fixture.h"
#include "tests/support/drill_report.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

using CommandLineTest = ReportFolder;

struct Outcome {
    companion::CommandLineOutcome outcome;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    auto outcome = companion::runCommandLine(arguments, out, err);
    return {std::move(outcome), out.str(), err.str()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every file under the folder with its size and time, to see that nothing was written.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> snapshot(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        stat(entry.path().c_str(), &info);
        files[entry.path()] = {static_cast<std::uintmax_t>(info.st_size),
                               info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec};
    }
    return files;
}

constexpr const char* children[] = {
    "Ania Kowalska",     "Bartek Nowak",     "Celina Wójcik",   "Dawid Kamiński",
    "Ewa Lewandowska",   "Filip Zieliński",  "Gosia Szymańska", "Henryk Woźniak",
    "Iga Dąbrowska",     "Jan Kozłowski",    "Kasia Jankowska", "Łukasz Mazur",
    "Magda Kwiatkowska", "Norbert Krawczyk", "Ola Piotrowska",  "Paweł Grabowski",
    "Róża Nowakowska",   "Staś Pawłowski",   "Tosia Michalska", "Urszula Król",
    "Wiktor Wieczorek",  "Zosia Jabłońska",  "Źdźisław Wróbel", "Żaneta Majewska"};

} // namespace

TEST_F(CommandLineTest, ReadsAClassFolderAndSaysWhatItSkipped) {
    std::uint32_t seed = 1;
    std::string copied;
    for (const char* child : children) {
        support::DrillReport drill(seed++);
        drill.start();
        for (std::uint32_t i = 0; i < 3 + seed % 5; ++i) {
            if ((i + seed) % 3 == 0) {
                drill.answerWrong();
            } else {
                drill.answerRight();
            }
        }
        std::string name = child;
        std::replace(name.begin(), name.end(), ' ', '_');
        write(name + "_2026-03-02.txt", drill.windows1250());
        if (copied.empty()) {
            for (const auto& line : drill.lines()) {
                copied += line + "\n";
            }
        }
    }
    write("Ania_Kowalska_2026-03-02 (UTF-8).txt", copied);
    write("zdjęcie.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    write("zakupy.txt", "mleko\nchleb\nmasło\n");
    write("pusty.txt", "");
    write("urwany.txt", copied.substr(0, 40));
    const auto before = snapshot(folder);

    const Outcome table = run({"--table", folder});

    EXPECT_EQ(table.outcome.exitStatus, 1);
    const auto rows = linesOf(table.out);
    ASSERT_EQ(rows.size(), 1u + 24u);
    EXPECT_TRUE(rows[1].starts_with("Ania Kowalska  ")) << rows[1];
    EXPECT_TRUE(rows[1].find("  1  2026-03-02") != std::string::npos) << "one session: " << rows[1];
    EXPECT_TRUE(rows[24].starts_with("Żaneta Majewska")) << rows[24];
    EXPECT_EQ(
        linesOf(table.err),
        (std::vector<std::string>{
            "tarvelio-wyniki: pominięty „" + folder + "/pusty.txt”: pusty plik",
            "tarvelio-wyniki: pominięty „" + folder +
                "/urwany.txt”: plik urwany w 2. wierszu podsumowania",
            "tarvelio-wyniki: pominięty „" + folder +
                "/zakupy.txt”: to nie raport: pierwszy wiersz nie jest „Liczba pytań: …”",
            "tarvelio-wyniki: pominięty „" + folder + "/zdjęcie.jpg”: plik binarny, nie tekst",
        }));
    EXPECT_EQ(snapshot(folder), before);
}

TEST_F(CommandLineTest, EndsWithTheStatusScriptsExpect) {
    support::DrillReport drill;
    drill.start();
    drill.answerRight();
    const std::string report = write("Ania.txt", drill.windows1250());
    const std::string shopping = write("zakupy.txt", "mleko\n");
    const struct {
        std::vector<std::string> arguments;
        std::optional<int> status;
        const char* err; // the start of the first line on standard error
    } cases[] = {
        {{"--table", report}, 0, ""},
        {{"--table", report, shopping}, 1, "tarvelio-wyniki: pominięty"},
        {{"--table", shopping}, 2, "tarvelio-wyniki: pominięty"},
        {{"--table"}, 2, "tarvelio-wyniki: podaj folder albo pliki z raportami"},
        {{"--tabel", report}, 2, "tarvelio-wyniki: nieznana opcja „--tabel”"},
        {{"--export"}, 2, "tarvelio-wyniki: po --export brak nazwy pliku"},
        {{"--export", folder + "/klasa.ods", report},
         2,
         "tarvelio-wyniki: plik eksportu musi mieć rozszerzenie .xlsx albo .csv"},
        {{"--export", folder + "/nie-ma/klasa.csv", report}, 2, "tarvelio-wyniki: nie zapisano „"},
        {{"--export=" + folder + "/klasa.CSV", report}, 0, ""},
        {{"--help"}, 0, ""},
    };
    for (const auto& each : cases) {
        const Outcome result = run(each.arguments);
        EXPECT_EQ(result.outcome.exitStatus, each.status) << each.arguments[0];
        EXPECT_TRUE(result.err.starts_with(each.err)) << each.arguments[0] << ": " << result.err;
    }
    // An export over a report read would lose it.
    const std::string savedAsCsv = write("Bartek.csv", drill.windows1250());
    const Outcome over = run({"--export", savedAsCsv, report, savedAsCsv});
    EXPECT_EQ(over.outcome.exitStatus, 2);
    EXPECT_TRUE(over.err.find("to jeden z czytanych plików") != std::string::npos) << over.err;
    std::ifstream kept(savedAsCsv, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), drill.windows1250());
    // A table that could not be written out is no success.
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(companion::runCommandLine({"--table", report}, broken, err).exitStatus, 2);
    EXPECT_EQ(err.str(), "tarvelio-wyniki: nie udało się wypisać tabeli\n");
    EXPECT_TRUE(std::filesystem::exists(folder + "/klasa.CSV"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/klasa.ods"));
}

TEST_F(CommandLineTest, LeavesTheWindowToOpenOnThePaths) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> paths;
    } cases[] = {
        {{}, {}},
        {{"klasa"}, {"klasa"}},
        {{"a.txt", "--", "--table"}, {"a.txt", "--table"}},
    };
    for (const auto& each : cases) {
        const Outcome result = run(each.arguments);
        EXPECT_FALSE(result.outcome.exitStatus);
        EXPECT_EQ(result.outcome.windowPaths, each.paths);
        EXPECT_EQ(result.out + result.err, "");
    }
}

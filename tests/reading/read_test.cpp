// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"
#include "reading/parse_report.h"
#include "reading/report_file.h"
#include "report/report_lines.h"
#include "tests/reading/report_fixture.h"
#include "tests/support/drill_report.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace reading;

namespace {

using ReadTest = ReportFolder;

std::vector<std::uint32_t> linesOf(const ReportFile& file, RemarkKind kind) {
    std::vector<std::uint32_t> lines;
    for (const auto& remark : file.remarks) {
        if (remark.kind == kind) {
            lines.push_back(remark.line);
        }
    }
    return lines;
}

bool saysSomewhere(const ReportFile& file, const std::string& words) {
    return std::any_of(file.remarks.begin(), file.remarks.end(), [&](const Remark& remark) {
        return remark.text.find(words) != std::string::npos;
    });
}

// A child's drill with every line that is not a question, made by the drill's own handlers.
void everyOddLine(support::DrillReport& child) {
    child.type("5");
    child.enter(); // line 6: Enter before the first Start
    child.answerRight();
    child.answerWrong();
    child.pause();       // line 9
    child.answerRight(); // line 10: the paused question answered right, which counts nothing
    child.pause();       // line 11
    child.enter();       // line 12: Enter while paused with nothing typed
    child.timeOut();
    child.type("123456789");
    child.enter(); // lines 14 and 15: the answer wraps in the history box
    child.answerRight();
    child.pause(); // line 17
    child.typeIntoHistory("");
    child.typeIntoHistory("Ania, brawo!");
    child.start(); // the question on screen at saving
}

} // namespace

TEST_F(ReadTest, CountsEveryJudgedQuestionAndExplainsTheSummary) {
    support::DrillReport child;
    everyOddLine(child);
    const auto lines = child.lines();
    ASSERT_EQ(lines[13].back(), ' ') << "the answer is expected to wrap: " << lines[13];
    ASSERT_EQ(lines[14], "(BŁĄD!!!)");

    const ReportFile file = only(readPaths({write("Ania_2026-03-02.txt", child.windows1250())}));

    ASSERT_EQ(file.status, Status::ReadWithRemarks) << file.reason;
    // The judged questions: right, wrong, time-out, the wrapped answer, right.
    ASSERT_EQ(file.questions.size(), 5u);
    EXPECT_EQ(file.questions[2].answer, "");
    EXPECT_EQ(file.questions[3].line, 14u);
    EXPECT_EQ(file.questions[3].answer, "123456789");
    EXPECT_EQ(std::count_if(file.questions.begin(), file.questions.end(),
                            [](const Question& q) { return q.right; }),
              2);
    EXPECT_EQ(file.summary.asked, child.drill.pyt);
    EXPECT_EQ(file.summary.right, child.drill.odpok);
    EXPECT_EQ(linesOf(file, RemarkKind::NotAQuestion),
              (std::vector<std::uint32_t>{6, 10, 12, 18, 19}));
    EXPECT_TRUE(saysSomewhere(file, "na ekranie w chwili zapisu"));
    EXPECT_FALSE(saysSomewhere(file, "nie tłumaczy"));
}

TEST_F(ReadTest, TakesTheReportInEveryWayItIsKept) {
    support::DrillReport child;
    everyOddLine(child);
    std::string utf8;
    for (const auto& line : child.lines()) {
        utf8 += line + "\n";
    }
    std::string stripped;
    for (auto line : child.lines()) {
        line.erase(line.find_last_not_of(' ') + 1);
        stripped += line + "\n";
    }
    std::string crlfWithoutLastEnd = child.windows1250();
    crlfWithoutLastEnd.resize(crlfWithoutLastEnd.size() - 2);
    const struct {
        const char* name;
        std::string bytes;
    } copies[] = {
        {"Windows-1250, CR LF", child.windows1250()},
        {"UTF-8, LF", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"the last line end dropped by an editor", crlfWithoutLastEnd},
        {"spaces at the lines' ends stripped by an editor", stripped},
    };
    const ReportFile original = only(readPaths({write("a/Ania.txt", child.windows1250())}));
    for (const auto& copy : copies) {
        const ReportFile file = only(readPaths({write("b/Ania.txt", copy.bytes)}));
        EXPECT_EQ(file.status, original.status) << copy.name << ": " << file.reason;
        EXPECT_EQ(file.questions.size(), original.questions.size()) << copy.name;
        EXPECT_EQ(file.summary.right, original.summary.right) << copy.name;
        EXPECT_EQ(file.remarks.size(), original.remarks.size()) << copy.name;
    }
}

TEST_F(ReadTest, SaysWhyAFileIsSkipped) {
    support::DrillReport child;
    child.start();
    child.answerRight();
    child.answerWrong();
    const std::string report = child.windows1250();
    const auto cutAt = [&](std::string_view text) {
        return report.substr(0, report.find(text) + text.size());
    };
    std::string wrongRule = report;
    wrongRule.replace(wrongRule.find("-----"), 1, "=");
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"empty", "", "pusty plik"},
        {"a photo", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "plik binarny, nie tekst"},
        {"a shopping list", "mleko\r\nchleb\r\n",
         "to nie raport: pierwszy wiersz nie jest „Liczba pytań: …”"},
        {"the second line wrong", "Liczba pytań: 2\r\nLiczba dobrych: 1\r\n",
         "to nie raport: drugi wiersz nie jest „Liczba prawidłowych odpowiedzi: …”"},
        {"the score not a number",
         "Liczba pytań: 2\r\nLiczba prawidłowych odpowiedzi: 1\r\n"
         "Liczba błędnych odpowiedzi: 1\r\nWynik: dobry\r\n",
         "to nie raport: czwarty wiersz nie jest „Wynik: …”"},
        {"the rule wrong", wrongRule, "to nie raport: piąty wiersz nie jest „-----…”"},
        {"cut in the summary", cutAt("Liczba prawid"), "plik urwany w 2. wierszu podsumowania"},
        {"cut after the summary's third line", report.substr(0, report.find("Wynik")),
         "plik urwany: ma tylko 3 wiersze z pięciu wierszy podsumowania"},
        {"cut in the history", report.substr(0, report.size() - 4), "plik urwany w wierszu 7: „"},
    };
    for (const auto& each : cases) {
        const ReportFile file = only(readPaths({write("raport.txt", each.bytes)}));
        EXPECT_EQ(file.status, Status::Skipped) << each.name;
        EXPECT_TRUE(file.reason.starts_with(each.reason)) << each.name << ": " << file.reason;
        EXPECT_TRUE(statusText(file).starts_with("pominięty: ")) << each.name;
    }
}

TEST_F(ReadTest, SkipsWhatIsNoFileToReadWithTheSystemsReason) {
    const std::string large = write("duży.txt", "");
    std::filesystem::resize_file(large, 17u * 1024 * 1024);
    const std::string fifo = folder + "/kolejka.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Reading reading = readPaths({large, fifo, folder + "/nie-ma.txt"});
    ASSERT_EQ(reading.files.size(), 3u);
    EXPECT_EQ(reading.files[0].reason,
              "plik za duży na raport (17,0 MiB; raport ma najwyżej 16 MiB)");
    EXPECT_EQ(reading.files[1].reason, "to nie zwykły plik");
    EXPECT_EQ(reading.files[2].reason, "nie można otworzyć: " + std::string(std::strerror(ENOENT)));
    EXPECT_EQ(reading.skipped(), 3u);
}

// As root every file opens; the refusal is checked as the user nobody.
TEST_F(ReadTest, SaysAccessIsRefused) {
    support::DrillReport child;
    const std::string path = write("Ania.txt", child.windows1250());
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        const ReportFile file = readPaths({path}).files.at(0);
        _exit(file.reason == "brak uprawnień do odczytu: " + std::string(std::strerror(EACCES))
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ReadTest, TakesTheChildAndTheDateFromTheNames) {
    const struct {
        const char* path;
        const char* child;
        Source childFrom;
        const char* date; // empty: the file's time
        Source dateFrom;
    } cases[] = {
        {"Ania_Kowalska_2026-03-02.txt", "Ania Kowalska", Source::FileName, "2026-03-02",
         Source::FileName},
        {"ania kowalska 02.03.2026.txt", "Ania Kowalska", Source::FileName, "2026-03-02",
         Source::FileName},
        {"2026_03_02-ŁUCJA ŻAK.TXT", "Łucja Żak", Source::FileName, "2026-03-02", Source::FileName},
        {"Ania Kowalska 2026-03-02 (2).txt", "Ania Kowalska", Source::FileName, "2026-03-02",
         Source::FileName},
        {"Staś 20260302.txt", "Staś", Source::FileName, "2026-03-02", Source::FileName},
        {"Ola 2026-02-30.txt", "Ola", Source::FileName, "", Source::FileTime},
        {"Kuba/2026-03-02.txt", "Kuba", Source::Folder, "2026-03-02", Source::FileName},
        {"2026-03-09/Zosia.txt", "Zosia", Source::FileName, "2026-03-09", Source::Folder},
        {"Kuba/raport.txt", "Raport", Source::FileName, "", Source::FileTime},
    };
    support::DrillReport child;
    for (const auto& each : cases) {
        const ReportFile file = only(readPaths({write(each.path, child.windows1250())}));
        EXPECT_EQ(file.child, each.child) << each.path;
        EXPECT_EQ(file.childFrom, each.childFrom) << each.path;
        EXPECT_EQ(file.dateFrom, each.dateFrom) << each.path;
        if (*each.date) {
            EXPECT_EQ(isoDate(file.date), each.date) << each.path;
        }
        std::filesystem::remove(std::filesystem::path(folder) / each.path);
    }
}

TEST_F(ReadTest, ReadsAFolderAndOneLevelOfSubfolders) {
    support::DrillReport child;
    write("Zosia.txt", child.windows1250());
    write("Ala.txt", child.windows1250() + "\r\n");
    write("Łukasz/2026-03-02.txt", child.windows1250());
    write("Łukasz/stare/2025-03-02.txt", child.windows1250());
    write(".ukryty.txt", child.windows1250());
    const Reading reading = readPaths({folder});
    std::vector<std::string> names;
    for (const auto& file : reading.files) {
        names.push_back(file.path.substr(folder.size() + 1) + " " + file.child);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ala.txt Ala", "Zosia.txt Zosia",
                                               "Łukasz/2026-03-02.txt Łukasz", "Łukasz/stare "}));
    EXPECT_EQ(reading.files.back().status, Status::Skipped);
    EXPECT_EQ(reading.files.back().reason,
              "folder głębiej niż jeden poziom pod wybranym: nie czytany");
}

TEST_F(ReadTest, CountsACopyOnce) {
    support::DrillReport child;
    child.start();
    child.answerRight();
    child.answerWrong();
    child.answerRight();
    std::string utf8;
    for (const auto& line : child.lines()) {
        utf8 += line + "\n";
    }
    const Reading reading =
        readPaths({write("Ania.txt", child.windows1250()), write("Ania (kopia UTF-8).txt", utf8)});
    ASSERT_EQ(reading.files.size(), 2u);
    EXPECT_EQ(reading.files[0].status, Status::ReadWithRemarks); // only the question on screen
    EXPECT_EQ(linesOf(reading.files[1], RemarkKind::Duplicate), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(reading.files[1].sameAs, 0u);
    EXPECT_EQ(reading.files[1].firstCounted(), reading.files[1].questions.size());
    // Two children who saved before answering anything made two reports alike.
    support::DrillReport fresh;
    fresh.start();
    for (const auto& file : readPaths({write("Celina.txt", fresh.windows1250()),
                                       write("Darek.txt", fresh.windows1250())})
                                .files) {
        EXPECT_TRUE(linesOf(file, RemarkKind::Duplicate).empty()) << file.path;
    }
    // The same file named twice is one file.
    EXPECT_EQ(readPaths({folder + "/Ania.txt", folder + "//Ania.txt"}).files.size(), 1u);
}

TEST_F(ReadTest, OffersASecondSavingsOwnPart) {
    support::DrillReport drill;
    drill.start();
    for (int i = 0; i < 3; ++i) {
        drill.answerRight();
    }
    const auto ania = drill.windows1250();
    drill.answerWrong();
    drill.answerRight();
    const Reading reading =
        readPaths({write("Ania.txt", ania), write("Bartek.txt", drill.windows1250())});
    ASSERT_EQ(reading.files.size(), 2u);
    const ReportFile& bartek = reading.files[1];
    EXPECT_EQ(bartek.questions.size(), 5u);
    EXPECT_EQ(bartek.ownPartBegin, 3u);
    EXPECT_EQ(bartek.sameAs, 0u);
    EXPECT_EQ(linesOf(bartek, RemarkKind::BeginsWithOther), (std::vector<std::uint32_t>{9}));
    EXPECT_TRUE(saysSomewhere(bartek, "od wiersza 9"));
    EXPECT_TRUE(linesOf(reading.files[0], RemarkKind::BeginsWithOther).empty());
}

TEST_F(ReadTest, JudgesAHandEditedLineAgain) {
    const std::vector<std::string> history{
        drill::historyLine(" 7", '*', "8", "54", drill::verdictRight),
        drill::historyLine("12", '+', "34", "46", drill::verdictRight),
        drill::historyLine("5", '*', "12", "60", drill::verdictRight),
        "2 + 2 = 4 (OK)",
    };
    const ReportFile file = only(readPaths(
        {write("Ania.txt", report::cp1250Text(report::reportLines(4, 4, history, ",")))}));
    ASSERT_EQ(file.questions.size(), 2u);
    EXPECT_FALSE(file.questions[0].right);
    EXPECT_EQ(linesOf(file, RemarkKind::NotAQuestion), (std::vector<std::uint32_t>{8, 9}));
    EXPECT_TRUE(saysSomewhere(file, "wiersz 6: oznaczony (OK), a odpowiedź jest błędna"));
    EXPECT_TRUE(saysSomewhere(file, "działanie spoza ćwiczeń"));
    EXPECT_TRUE(saysSomewhere(file, "nie tłumaczy"));
}

// A drill that counted a right answer given while paused, as the first one did.
TEST_F(ReadTest, ExplainsARightAnswerCountedWhilePaused) {
    const std::vector<std::string> history{
        drill::historyLine("12", '+', "34", "46", drill::verdictRight),
        drill::pauseLine,
        drill::historyLine("", '*', "", "56", drill::verdictRight),
    };
    const ReportFile file = only(readPaths(
        {write("Ania.txt", report::cp1250Text(report::reportLines(1, 2, history, ",")))}));
    ASSERT_EQ(file.questions.size(), 1u);
    EXPECT_EQ(linesOf(file, RemarkKind::NotAQuestion), (std::vector<std::uint32_t>{8}));
    EXPECT_TRUE(saysSomewhere(file, "podaną w czasie pauzy (wiersz 8)"));
    EXPECT_FALSE(saysSomewhere(file, "nie tłumaczy"));
}

TEST_F(ReadTest, TellsAHundredLinesThatAreNoQuestionsThenCountsTheRest) {
    std::vector<std::string> history(100000, "zakupy: mleko");
    history.push_back(drill::historyLine("12", '+', "34", "46", drill::verdictRight));
    const ReportFile file = only(readPaths(
        {write("Ania.txt", report::cp1250Text(report::reportLines(1, 1, history, ",")))}));
    EXPECT_EQ(file.status, Status::ReadWithRemarks);
    EXPECT_EQ(file.questions.size(), 1u);
    ASSERT_EQ(file.remarks.size(), 101u);
    EXPECT_EQ(file.remarks[99].text, "wiersz 105: nie jest pytaniem: „zakupy: mleko”");
    EXPECT_EQ(file.remarks[100].text, "i 99900 dalszych wierszy z uwagami, nie wymienionych");
}

// Whatever a file holds, reading it ends in a status that holds together, in UTF-8 (run under the
// sanitizers, it also shows no undefined behaviour): a report of every kind of line, its bytes
// flipped, cut, repeated and spliced at random.
TEST(ReadAnything, EndsInAStatusThatHoldsTogether) {
    support::DrillReport child;
    everyOddLine(child);
    const std::string report = child.windows1250();
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::size_t>((static_cast<std::uint64_t>(state) * bound) >> 32);
    };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = report;
        for (std::size_t edits = 1 + next(4); edits > 0 && !bytes.empty(); --edits) {
            const std::size_t at = next(static_cast<std::uint32_t>(bytes.size()));
            switch (next(4)) {
            case 0:
                bytes[at] = static_cast<char>(next(256));
                break;
            case 1:
                bytes.resize(at);
                break;
            case 2:
                bytes.insert(at, bytes.substr(at, next(40)));
                break;
            default:
                bytes.insert(at,
                             std::string(" 0123456789+-*:=()OK\r\n<pauza>").substr(next(30), 1));
            }
        }
        const ParsedReport parsed = parseReport(textLines(bytes));
        if (parsed.skipReason) {
            ASSERT_FALSE(parsed.skipReason->empty());
            // What the teacher is shown goes into a workbook, which takes only UTF-8.
            ASSERT_EQ(validUtf8(*parsed.skipReason), *parsed.skipReason);
            continue;
        }
        for (const auto& q : parsed.questions) {
            ASSERT_GT(q.line, summaryLineCount) << bytes;
            ASSERT_LE(static_cast<std::size_t>(q.operation), 3u);
        }
        for (const auto& remark : parsed.remarks) {
            ASSERT_FALSE(remark.text.empty());
            ASSERT_EQ(validUtf8(remark.text), remark.text);
        }
        EXPECT_LE(parsed.historyHashes.size(), textLines(bytes).size());
    }
}

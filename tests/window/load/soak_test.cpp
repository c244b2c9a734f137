// SPDX-License-Identifier: GPL-3.0-or-later
// A history of 100 000 judged answers appended through the window.
#include "drill/drill.h"
#include "report/print_layout.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "tests/support/recording_canvas.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <time.h>

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        long value = 0;
        if (key == "VmRSS:" && status >> value) {
            return value;
        }
    }
    return 0;
}

} // namespace

TEST(Soak, AHundredThousandAnswersAppendAtAFlatCost) {
    constexpr int answers = 100000;
    constexpr int batch = 1000;
    // Hidden, so that each judgement's repaint of the whole window costs nothing: what is
    // measured is the history growing in the drill and in its box.
    window::TForm1 form;
    form.model.BStartClick();

    std::vector<double> batchSeconds;
    long residentAtHalf = 0;
    const long residentAtStart = residentKiB();
    for (int i = 0; i < answers; i += batch) {
        const double start = cpuSeconds();
        for (int j = 0; j < batch; ++j) {
            form.model.BEnterClick();
        }
        QApplication::processEvents();
        batchSeconds.push_back(cpuSeconds() - start);
        if (i + batch == answers / 2) {
            residentAtHalf = residentKiB();
        }
    }
    const long residentAtEnd = residentKiB();

    ASSERT_EQ(form.model.Memo1.paragraphCount(), static_cast<std::size_t>(answers));
    const auto* box = form.findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->blockCount(), answers);
    EXPECT_EQ(box->document()->lastBlock().text().toStdString(),
              form.model.Memo1.paragraph(answers - 1));
    EXPECT_LE(batchSeconds.back(), 2 * batchSeconds.front())
        << "first thousand " << batchSeconds.front() << " s, last " << batchSeconds.back() << " s";
    // Memory grows with the text alone: the second half costs what the first did.
    const long firstHalf = residentAtHalf - residentAtStart,
               secondHalf = residentAtEnd - residentAtHalf;
    EXPECT_LE(secondHalf, firstHalf * 3 / 2 + 1024)
        << firstHalf << " KiB, then " << secondHalf << " KiB";
    std::printf("append: first thousand %.1f ms, last %.1f ms; memory %.0f bytes a line\n",
                batchSeconds.front() * 1e3, batchSeconds.back() * 1e3,
                static_cast<double>(residentAtEnd - residentAtStart) * 1024 / answers);

    const auto& history = form.model.Memo1.paragraphs();
    const double reportStart = cpuSeconds();
    const auto lines = form.reportLines();
    std::printf("report of the history as the box shows it: %.1f ms\n",
                (cpuSeconds() - reportStart) * 1e3);
    ASSERT_EQ(lines.size(), 5u + answers);
    EXPECT_EQ(lines[5], history.front());
    EXPECT_EQ(lines.back(), history.back());

    const auto file = std::filesystem::temp_directory_path() / "tarvelio-soak.txt";
    report::save(file.string(), lines);
    // One byte a character, and CR LF after every line.
    std::size_t expectedBytes = 0;
    for (const auto& line : lines) {
        expectedBytes +=
            2 + static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            }));
    }
    EXPECT_EQ(std::filesystem::file_size(file), expectedBytes);
    std::filesystem::remove(file);

    // The page of a 600 dpi A4 printer.
    support::RecordingCanvas canvas(6851, 90);
    report::layOutReport(canvas, lines);
    EXPECT_EQ(canvas.placed.size(), lines.size());
    // 76 lines a page: the first holds the summary and 70 answers, every further page 75.
    EXPECT_EQ(canvas.pages, 1 + (answers - 70 + 74) / 75);
}

// Types keystrokes letters into the box at the end of the paragraph in the middle of the
// history and at the end of the last one; returns the CPU seconds they took.
double typingSeconds(window::TForm1& form, int keystrokes) {
    auto* box = form.findChild<QPlainTextEdit*>();
    const double start = cpuSeconds();
    for (const bool middle : {true, false}) {
        QTextCursor cursor(middle ? box->document()->findBlockByNumber(box->blockCount() / 2)
                                  : box->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        box->setTextCursor(cursor);
        for (int i = 0; i < keystrokes / 2; ++i) {
            QTest::keyClick(box, static_cast<char>('a' + i % 26));
        }
    }
    QApplication::processEvents();
    return cpuSeconds() - start;
}

std::string historyOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += drill::historyLine(std::to_string(i % 100), '+', "1", std::to_string(i % 100 + 1),
                                   "(OK)");
    }
    return text;
}

TEST(Soak, TypingIntoAHundredThousandLinesCostsWhatTypingIntoTenDoes) {
    constexpr int keystrokes = 400;
    window::TForm1 form;
    form.model.BStartClick();
    auto& memo = form.model.Memo1;
    auto* box = form.findChild<QPlainTextEdit*>();

    memo.setText(historyOf(10));
    typingSeconds(form, keystrokes); // the first keys also pay for what is set up once
    const double short_ = typingSeconds(form, keystrokes);
    memo.setText(historyOf(100000));
    const double long_ = typingSeconds(form, keystrokes);

    ASSERT_EQ(memo.paragraphCount(), 100000u);
    for (const int block : {50000, 99999}) {
        EXPECT_EQ(memo.paragraph(static_cast<std::size_t>(block)),
                  box->document()->findBlockByNumber(block).text().toStdString());
    }
    std::printf("typing: %.3f ms a key into 10 lines, %.3f ms into 100 000\n",
                short_ * 1e3 / keystrokes, long_ * 1e3 / keystrokes);
    // Generous, as timings go: copying the whole history at every key costs a thousandfold.
    EXPECT_LE(long_, 4 * short_ + 0.05) << short_ << " s, then " << long_ << " s";
}

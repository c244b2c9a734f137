// SPDX-License-Identifier: GPL-3.0-or-later
// Printing against a live private print server, started for each test by
// tests/e2e/print_server.sh, which gives its socket (CUPS_SERVER), its process (CUPSD_PID) and
// its spool folder (CUPS_SPOOL); its queue "PDF" is the default printer.

#include "drill/error.h"
#include "report/report_lines.h"
#include "tests/support/run_tool.h"
#include "window/print/cups_job.h"
#include "window/print/printing.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Job ids and states as the server has them, finished ones included.
std::map<int, ipp_jstate_t> jobsOnServer() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
    std::map<int, ipp_jstate_t> states;
    for (int i = 0; i < count; ++i) {
        states[jobs[i].id] = jobs[i].state;
    }
    cupsFreeJobs(count, jobs);
    return states;
}

using support::runTool;

Lines reportOf(int historyLines) {
    Lines history;
    for (int i = 0; i < historyLines; ++i) {
        std::string line = " ";
        line.append(std::to_string(i + 1)).append(" +  1 = ").append(std::to_string(i + 2));
        history.push_back(line.append(" (OK)"));
    }
    history.push_back("zażółć gęślą jaźń");
    return report::reportLines(historyLines + 1, historyLines, history, ",");
}

std::string spooledDocument(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", id);
    return std::string(std::getenv("CUPS_SPOOL")) + "/" + name;
}

// Kills the server and waits until its socket refuses: it is gone, not just dying.
void killServer() {
    const pid_t server = std::atoi(std::getenv("CUPSD_PID"));
    ASSERT_GT(server, 0);
    ASSERT_EQ(kill(server, SIGKILL), 0);
    for (int i = 0; i < 400; ++i) {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
        if (http == nullptr) {
            return;
        }
        httpClose(http);
        QThread::msleep(10);
    }
    FAIL() << "the server still answers";
}

// The lines that hold words, their spaces collapsed: what text read back from a PDF keeps.
std::vector<std::string> wordsOfEachLine(const QStringList& lines) {
    std::vector<std::string> words;
    for (const QString& line : lines) {
        if (!line.simplified().isEmpty()) {
            words.push_back(line.simplified().toStdString());
        }
    }
    return words;
}

pid_t serverPid() {
    return std::atoi(std::getenv("CUPSD_PID"));
}

// The server stopped as a network printer's gone to sleep, until the end of the scope.
class StoppedServer {
  public:
    StoppedServer() { EXPECT_EQ(kill(serverPid(), SIGSTOP), 0); }
    ~StoppedServer() { kill(serverPid(), SIGCONT); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;
};

using std::chrono::steady_clock;

// Writes pages until the job refuses one: a stopped server's socket fills, then the write waits.
bool writeUntilRefused(window::CupsJob& job) {
    const std::string page(64 * 1024, ' ');
    for (int i = 0; i < 256; ++i) {
        if (job.write(page.data(), static_cast<qint64>(page.size())) < 0) {
            return true;
        }
    }
    return false;
}

std::string messageOf(const std::function<void()>& print) {
    try {
        print();
    } catch (const drill::Error& error) {
        return error.what();
    }
    return "printed";
}

bool sigpipeBlockedOrPending() {
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&blocked, SIGPIPE) == 1 || sigismember(&pending, SIGPIPE) == 1;
}

TEST(PrintServer, TheAcceptedJobIsTheWholeDocumentUnderItsId) {
    runTool("cupsdisable", {"PDF"}); // the job waits in the spool, whole, as the server took it
    const Lines report = reportOf(100);

    const int id = window::printOnDefaultPrinter(report);

    const auto jobs = jobsOnServer();
    ASSERT_EQ(jobs.size(), 1U);
    ASSERT_EQ(jobs.begin()->first, id);
    EXPECT_EQ(jobs.begin()->second, IPP_JSTATE_PENDING);
    const QString pdf = QString::fromStdString(spooledDocument(id));
    const QString info = runTool("pdfinfo", {pdf});
    // 13699 printable pixels at 1200 dpi, a step of 340: 39 lines a page, 106 lines.
    EXPECT_TRUE(
        info.contains(QRegularExpression("^Pages:\\s+3$", QRegularExpression::MultilineOption)))
        << info.toStdString();
    const QString text = runTool("pdftotext", {"-raw", pdf, "-"});
    QStringList reportText;
    for (const std::string& line : report) {
        reportText.push_back(QString::fromStdString(line));
    }
    EXPECT_EQ(wordsOfEachLine(text.split(QRegularExpression("[\\n\\f]"))),
              wordsOfEachLine(reportText));
}

TEST(PrintServer, AQueueRejectingJobsGivesTheServersMessageAndNoJob) {
    runTool("cupsreject", {"PDF"});
    try {
        window::printOnDefaultPrinter(reportOf(3));
        FAIL() << "printed";
    } catch (const drill::Error& error) {
        EXPECT_STREQ(error.what(), "Destination \"PDF\" is not accepting jobs.");
    }
    EXPECT_TRUE(jobsOnServer().empty());
}

TEST(PrintServer, AServerWithoutQueuesHasNoDefaultPrinter) {
    runTool("lpadmin", {"-x", "PDF"});
    try {
        window::printOnDefaultPrinter(reportOf(3));
        FAIL() << "printed";
    } catch (const drill::Error& error) {
        EXPECT_STREQ(error.what(), "There is no default printer currently selected");
    }
}

TEST(PrintServer, AServerGoneMidDocumentOrBeforeItGivesTheSystemsMessage) {
    window::CupsJob job("PDF", "A4");
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    ASSERT_EQ(job.write("%PDF-1.4\n"), 9);
    killServer();
    const std::string page(64 * 1024, ' ');
    bool refused = false;
    for (int i = 0; i < 64 && !refused; ++i) {
        refused = job.write(page.data(), static_cast<qint64>(page.size())) < 0;
    }
    try {
        job.finish();
        FAIL() << "finished";
    } catch (const drill::Error& error) {
        // Alive, so SIGPIPE did not end the process; which of the two depends on the timing.
        EXPECT_TRUE(error.what() == std::string(std::strerror(EPIPE)) ||
                    error.what() == std::string(std::strerror(ECONNRESET)))
            << error.what();
    }
    EXPECT_FALSE(sigpipeBlockedOrPending());

    window::CupsJob late("PDF", "A4");
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    EXPECT_EQ(late.write("%PDF-1.4\n"), -1);
    try {
        late.finish();
        FAIL() << "finished";
    } catch (const drill::Error& error) {
        // libcups' word for a connection that nothing answers.
        EXPECT_EQ(error.what(), std::string(std::strerror(EHOSTDOWN)));
    }
}

TEST(PrintServer, AJobNotFinishedIsCancelledAndANeverWrittenOneNeverExists) {
    { window::CupsJob unused("PDF", "A4"); }
    EXPECT_TRUE(jobsOnServer().empty());
    {
        window::CupsJob job("PDF", "A4");
        ASSERT_TRUE(job.open(QIODevice::WriteOnly));
        ASSERT_EQ(job.write("%PDF-1.4\n"), 9);
    }
    const auto jobs = jobsOnServer();
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(jobs.begin()->second, IPP_JSTATE_CANCELED);
}

// Whatever the step at which the server stops answering, the program gives up within the limit,
// with the box's message, and never as if it had printed.
TEST(PrintServer, AServerThatStopsAnsweringIsGivenUpWithinTheLimit) {
    const auto slack = std::chrono::seconds(2);
    std::optional<StoppedServer> stopped;
    const struct {
        const char* step;
        std::function<void()> print;
    } steps[] = {
        {"the printer's look-up",
         [&] {
             stopped.emplace();
             window::printOnDefaultPrinter(reportOf(3));
         }},
        {"the job's creation",
         [&] {
             window::CupsJob job("PDF", "A4");
             ASSERT_TRUE(job.open(QIODevice::WriteOnly));
             stopped.emplace();
             EXPECT_EQ(job.write("%PDF-1.4\n"), -1);
             job.finish();
         }},
        {"the document",
         [&] {
             window::CupsJob job("PDF", "A4");
             ASSERT_TRUE(job.open(QIODevice::WriteOnly));
             ASSERT_EQ(job.write("%PDF-1.4\n"), 9);
             stopped.emplace();
             EXPECT_TRUE(writeUntilRefused(job));
             job.finish();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const auto start = steady_clock::now();
        EXPECT_EQ(messageOf(step.print), window::notAnsweringMessage);
        // The job's cancel, which cannot reach the server either, is bounded too.
        EXPECT_LT(steady_clock::now() - start,
                  window::PrintLimit::perCall + window::PrintLimit::cancel + slack);
        stopped.reset();
    }
}

TEST(PrintServer, CancellingAJobWaitingForTheServerEndsItAtOnce) {
    std::atomic<bool> cancelled{false};
    window::CupsJob job("PDF", "A4", {window::PrintLimit::perCall, &cancelled});
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    ASSERT_EQ(job.write("%PDF-1.4\n"), 9);
    const StoppedServer stopped;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelled = true;
    });
    const auto start = steady_clock::now();
    EXPECT_TRUE(writeUntilRefused(job));
    const auto waited = steady_clock::now() - start;
    user.join();
    EXPECT_LT(waited, std::chrono::seconds(1));
    EXPECT_THROW(job.finish(), drill::Error);
}

TEST(PrintServer, AQueueOnLetterPaperGetsALetterDocument) {
    runTool("lpadmin", {"-p", "PDF", "-o", "PageSize=Letter"});
    runTool("cupsdisable", {"PDF"});

    const int id = window::printOnDefaultPrinter(reportOf(3));

    const QString info = runTool("pdfinfo", {QString::fromStdString(spooledDocument(id))});
    EXPECT_TRUE(info.contains(
        QRegularExpression("^Page size:\\s+612 x 792 pts", QRegularExpression::MultilineOption)))
        << info.toStdString();
    const QString job = runTool("lpstat", {"-l", "-o", "PDF"});
    EXPECT_FALSE(job.contains("A4")) << job.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Printing against a live private print server, started for each test by
// tests/e2e/print_server.sh, which gives its socket (CUPS_SERVER), its process (CUPSD_PID), its
// spool folder (CUPS_SPOOL), the delaying proxy (DELAYING_PROXY) and two driverless printers
// on loopback ports: one that takes PDF (PDF_PRINTER_PORT) and one that takes only PWG raster
// (RASTER_PRINTER_PORT). Its queue "PDF" (cups-pdf) is the default printer.

#include "drill/error.h"
#include "report/report_lines.h"
#include "tests/support/run_tool.h"
#include "tests/window/own_home.h"
#include "window/print/cups_connection.h"
#include "window/print/print_conversation.h"
#include "window/print/report_document.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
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
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using support::runTool;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Job ids and states as the server has them, finished ones included, on every queue.
std::map<int, ipp_jstate_t> jobsOnServer() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::map<int, ipp_jstate_t> states;
    for (int i = 0; i < count; ++i) {
        states[jobs[i].id] = jobs[i].state;
    }
    cupsFreeJobs(count, jobs);
    return states;
}

// No job on the server printed a page or waits to: each is cancelled, aborted, or done
// without a page, as when the printer refused its document.
bool nothingPrintedOrWaiting() {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-impressions-completed", "job-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t* reply = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    bool none = reply != nullptr;
    for (ipp_attribute_t* a = ippFirstAttribute(reply); a != nullptr; a = ippNextAttribute(reply)) {
        const std::string name = ippGetName(a) != nullptr ? ippGetName(a) : "";
        if (name == "job-state") {
            const int state = ippGetInteger(a, 0);
            none = none && state != IPP_JSTATE_PENDING && state != IPP_JSTATE_HELD &&
                   state != IPP_JSTATE_PROCESSING && state != IPP_JSTATE_STOPPED;
        } else if (name == "job-impressions-completed") {
            none = none && ippGetInteger(a, 0) == 0;
        }
    }
    ippDelete(reply);
    return none;
}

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

int printReport(const Lines& lines, const std::atomic<bool>* cancelled = nullptr,
                window::PrintProgress* progress = nullptr) {
    window::PrintProgress own;
    return window::printOnDefaultQueue(
        "", [&](const window::PrintPage& page) { return window::layReport(lines, page); },
        {window::PrintLimit::perCall, cancelled}, progress != nullptr ? *progress : own);
}

std::string messageOf(const std::function<void()>& print) {
    try {
        print();
    } catch (const drill::Error& error) {
        return error.what();
    }
    return "printed";
}

std::string nothingPrinted(const std::string& why) {
    return "Nothing was printed: " + why + ". Save the results instead";
}

std::string spooledDocument(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", id);
    return env("CUPS_SPOOL") + "/" + name;
}

QString pdfInfo(int id) {
    return runTool("pdfinfo", {QString::fromStdString(spooledDocument(id))});
}

bool hasLine(const QString& text, const QString& pattern) {
    return text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

pid_t serverPid() {
    return std::atoi(env("CUPSD_PID").c_str());
}

void addQueue(const QString& name, const QString& device) {
    runTool("lpadmin", {"-p", name, "-E", "-v", device});
    runTool("lpadmin", {"-d", name});
}

QString printerUri(const char* portVariable) {
    return QString("ipp://localhost:%1/ipp/print").arg(QString::fromStdString(env(portVariable)));
}

// The proxy in front of the server while it lives: the program reaches the server through it.
class DelayingProxy {
  public:
    explicit DelayingProxy(const QStringList& options) : server_(env("CUPS_SERVER")) {
        process_.start("python3", QStringList{QString::fromStdString(env("DELAYING_PROXY")), "--to",
                                              QString::fromStdString(server_)} +
                                      options);
        EXPECT_TRUE(process_.waitForReadyRead(10000)) << "the proxy did not start";
        const QByteArray port = process_.readLine().trimmed();
        useServer("127.0.0.1:" + port.toStdString());
    }
    ~DelayingProxy() {
        useServer(server_);
        process_.kill();
        process_.waitForFinished();
    }
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

  private:
    static void useServer(const std::string& server) {
        setenv("CUPS_SERVER", server.c_str(), 1);
        cupsSetServer(server.c_str());
    }

    std::string server_;
    QProcess process_;
};

// IPP operations, as the proxy is told to stall them.
constexpr const char* getDefault = "0x4001";
constexpr const char* getPrinterAttributes = "0x000B";
constexpr const char* createJob = "0x0005";
constexpr const char* sendDocument = "0x0006";
constexpr const char* getJobAttributes = "0x0009";

TEST(PrintServer, TheCompletedJobIsTheWholeDocumentUnderItsId) {
    const Lines report = reportOf(100);

    const int id = printReport(report);

    const auto jobs = jobsOnServer();
    ASSERT_EQ(jobs.size(), 1U);
    ASSERT_EQ(jobs.begin()->first, id);
    EXPECT_EQ(jobs.begin()->second, IPP_JSTATE_COMPLETED);
    const QString info = pdfInfo(id);
    // 13699 printable pixels at 1200 dpi, a step of 340: 39 lines a page, 106 lines.
    EXPECT_TRUE(hasLine(info, "^Pages:\\s+3$")) << info.toStdString();
    EXPECT_TRUE(hasLine(info, "^Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts"))
        << info.toStdString();
    const QString text =
        runTool("pdftotext", {"-raw", QString::fromStdString(spooledDocument(id)), "-"});
    QStringList expected;
    for (const std::string& line : report) {
        expected.push_back(QString::fromStdString(line).simplified());
    }
    QStringList printed;
    for (const QString& line : text.split(QRegularExpression("[\\n\\f]"))) {
        if (!line.simplified().isEmpty()) {
            printed.push_back(line.simplified());
        }
    }
    EXPECT_EQ(printed, expected);
}

// The paper the user's defaults choose: the queue's own, or an instance's in lpoptions, which
// PRINTER names.
TEST(PrintServer, TheDocumentIsOnThePaperTheDefaultsChoose) {
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* size;
    } cases[] = {
        {"the queue's Letter",
         [] {
             runTool("lpadmin", {"-p", "PDF", "-o", "PageSize=Letter"});
         },
         "612 x 792"},
        {"an instance's Letter",
         [] {
             QFile lpoptions(QString::fromStdString(env("HOME") + "/.cups/lpoptions"));
             ASSERT_TRUE(lpoptions.open(QIODevice::WriteOnly));
             lpoptions.write("Dest PDF/letter media=na_letter_8.5x11in\n");
             setenv("PRINTER", "PDF/letter", 1);
         },
         "612 x 792"},
        {"the queue's A4 again",
         [] {
             unsetenv("PRINTER");
             runTool("lpadmin", {"-p", "PDF", "-o", "PageSize=A4"});
         },
         "595(\\.\\d+)? x 842"},
    };
    std::filesystem::create_directories(env("HOME") + "/.cups");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        // Each time: a queue's paper is never taken from an earlier look-up.
        for (int i = 0; i < 3; ++i) {
            const int id = printReport(reportOf(3));
            const QString info = pdfInfo(id);
            EXPECT_TRUE(hasLine(info, QString("^Page size:\\s+%1(\\.\\d+)? pts").arg(c.size)))
                << info.toStdString();
        }
    }
}

// Whatever keeps the report from the printer is said, with the server's or the printer's reason,
// and nothing is printed or left waiting to be.
TEST(PrintServer, AReportThatCannotBePrintedSaysWhyAndLeavesNoJob) {
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string message;
    } cases[] = {
        {"rejecting",
         [] {
             runTool("cupsreject", {"-r", "Toner empty", "PDF"});
         },
         nothingPrinted("the printer is not accepting jobs (Toner empty)")},
        {"paused",
         [] {
             runTool("cupsdisable", {"-r", "Paper jam", "PDF"});
         },
         nothingPrinted("the printer is paused (Paper jam)")},
        {"raster only", [] { addQueue("Raster", printerUri("RASTER_PRINTER_PORT")); },
         nothingPrinted("the printer refused the document (Unable to add document to print job)")},
        {"no queue",
         [] {
             runTool("lpadmin", {"-x", "PDF"});
         },
         "There is no default printer currently selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(messageOf([] { printReport(reportOf(3)); }), c.message);
        EXPECT_TRUE(nothingPrintedOrWaiting());
        if (c.message != cases[std::size(cases) - 1].message) {
            runTool("cupsenable", {"PDF"});
            runTool("cupsaccept", {"PDF"});
            runTool("lpadmin", {"-d", "PDF"});
        }
    }
}

// A printer that is switched off: the server holds the job "processing" while it tries to reach
// it. That is not printed, and the job is cancelled once the wait for the printer is over.
TEST(PrintServer, APrinterThatCannotBeReachedPrintsNothing) {
    addQueue("Off", "ipp://localhost:9/ipp/print");
    const auto start = steady_clock::now();
    const std::string message = messageOf([] { printReport(reportOf(3)); });
    EXPECT_TRUE(message.starts_with("Nothing was printed: the printer")) << message;
    EXPECT_LT(steady_clock::now() - start, window::PrintLimit::followJob +
                                               window::PrintLimit::perCall +
                                               std::chrono::seconds(2));
    EXPECT_TRUE(nothingPrintedOrWaiting());
}

TEST(PrintServer, ADriverlessPrinterThatTakesPdfPrintsIt) {
    addQueue("Eve", printerUri("PDF_PRINTER_PORT"));
    const int id = printReport(reportOf(3));
    EXPECT_GT(id, 0);
    const auto jobs = jobsOnServer();
    ASSERT_TRUE(jobs.contains(id));
    // Printing, slowly as a real one: the server has handed it the whole document.
    EXPECT_TRUE(jobs.at(id) == IPP_JSTATE_PROCESSING || jobs.at(id) == IPP_JSTATE_COMPLETED);
}

// A server that answers slowly, within the limit, is waited for: the report prints once, with no
// error.
TEST(PrintServer, ASlowServerWithinTheLimitPrints) {
    const struct {
        const char* name;
        QStringList options;
    } cases[] = {
        {"0.1 s a read of 512 bytes", {"--read-delay", "0.1", "--read-bytes", "512"}},
        {"1 s a read", {"--read-delay", "1"}},
        {"a pause between header and body", {"--header-pause", "0.15"}},
    };
    int printed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DelayingProxy proxy(c.options);
        EXPECT_EQ(messageOf([&] { printed = printReport(reportOf(300)); }), "printed");
        EXPECT_EQ(jobsOnServer().at(printed), IPP_JSTATE_COMPLETED);
        EXPECT_TRUE(hasLine(pdfInfo(printed), "^Pages:\\s+8$"));
    }
    EXPECT_EQ(jobsOnServer().size(), std::size(cases)) << "one job each";
}

// Whatever the step at which the server stops answering, printing gives up within the limit,
// says nothing was printed, and leaves no job behind: one whose creation stalled is found and
// cancelled.
TEST(PrintServer, AServerThatStallsIsGivenUpWithinTheLimit) {
    const auto slack = std::chrono::seconds(1);
    for (const char* operation :
         {getDefault, getPrinterAttributes, createJob, sendDocument, getJobAttributes}) {
        SCOPED_TRACE(operation);
        const DelayingProxy proxy({"--stall", operation});
        const auto start = steady_clock::now();
        const std::string message = messageOf([] { printReport(reportOf(3)); });
        const auto took = steady_clock::now() - start;
        const bool sent =
            operation == std::string(sendDocument) || operation == std::string(getJobAttributes);
        // A document the server took may be printed while its answer stalls: then it says so.
        if (!(sent && message == "printed")) {
            EXPECT_EQ(message, nothingPrinted(window::notAnsweringMessage));
            EXPECT_TRUE(nothingPrintedOrWaiting());
        }
        EXPECT_LT(took, window::PrintLimit::perCall + 2 * window::PrintLimit::cancel + slack);
    }
}

// Cancel ends every step at once, and the job, or the one whose creation was under way, is
// cancelled on the server.
TEST(PrintServer, CancelEndsEveryStepAtOnceAndLeavesNoJob) {
    for (const char* operation : {getPrinterAttributes, createJob, sendDocument}) {
        SCOPED_TRACE(operation);
        const DelayingProxy proxy({"--stall", operation, "--stall-seconds", "3"});
        std::atomic<bool> cancelled{false};
        std::optional<steady_clock::time_point> cancelledAt;
        std::thread user([&] {
            std::this_thread::sleep_for(milliseconds(700));
            cancelledAt = steady_clock::now();
            cancelled = true;
        });
        const std::string message = messageOf([&] { printReport(reportOf(3), &cancelled); });
        const auto end = steady_clock::now();
        user.join();
        EXPECT_EQ(message, nothingPrinted("printing was cancelled"));
        // The cancel on the server included, which the proxy lets through.
        EXPECT_LT(end - *cancelledAt, milliseconds(500));
        // A job whose creation's answer was held comes to light afterwards.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(nothingPrintedOrWaiting());
    }
}

// The pages are counted as the server reads them: a server that reads nothing has taken none.
TEST(PrintServer, ThePagesCountedAreThoseTheServerRead) {
    const DelayingProxy proxy({"--stall", sendDocument});
    window::PrintProgress progress;
    std::atomic<bool> cancelled{false};
    std::thread watcher([&] {
        while (!progress.sending.load()) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        std::this_thread::sleep_for(milliseconds(1500));
        EXPECT_EQ(progress.pages.load(), 8);
        EXPECT_LT(progress.pagesTaken.load(), 8);
        cancelled = true;
    });
    messageOf([&] { printReport(reportOf(300), &cancelled, &progress); });
    watcher.join();
}

TEST(PrintServer, AServerKilledOrAQueueRemovedMidJobSaysSo) {
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> breakIt;
        std::string message;
    } cases[] = {
        {"queue removed", [] { addQueue("Off", "ipp://localhost:9/ipp/print"); },
         [] {
             runTool("lpadmin", {"-x", "Off"});
         },
         ""},
        {"server killed",
         [] {
             runTool("lpadmin", {"-d", "PDF"});
         },
         [] { kill(serverPid(), SIGKILL); },
         nothingPrinted("the connection to the print server was lost")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const DelayingProxy proxy({"--read-delay", "0.05", "--read-bytes", "64"});
        std::thread breaker([&] {
            std::this_thread::sleep_for(milliseconds(1500));
            c.breakIt();
        });
        const std::string message = messageOf([] { printReport(reportOf(3)); });
        breaker.join();
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_TRUE(message.starts_with("Nothing was printed: the printer was removed"))
                << message;
        }
    }
    // Alive, so SIGPIPE did not end the process, and none is left for the thread.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_NE(sigismember(&pending, SIGPIPE), 1);
}

} // namespace

int main(int argc, char** argv) {
    const OwnHome home;
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// AutoSet, the update retrieval and the downloads over the real HTTP client, against a
// server on 127.0.0.1 that servers.txt points every address at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/precise_clock.h"
#include "platform/qt_internet_transfer.h"
#include "ports/own_files.h"
#include "support/simulated_clock.h"
#include "support/test_context.h"
#include "timesync/internet_services.h"
#include "timesync/local_http_server.h"
#include "timesync/newsletter.h"
#include "zones/dst_info.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;
constexpr std::int64_t kSecond = 1000000000;

// A failed run says which host failed and why, then when to retry.
void expectFailureLines(const Lines& lines, const std::string& host) {
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(host + ": ", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), host.size() + 2) << "no reason given";
    EXPECT_EQ(lines[1], "Wait 10 seconds before");
    EXPECT_EQ(lines[2], "clicking Retry button.");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class OverHttp : public ::testing::Test, public TestContext {
protected:
    void SetUp() override {
        run.appFolder = folder.path() + "/";
        settings.updateServerChoice = 1;
        settings.lastTimeSource = 4;
        settings.connectionType = 1;
        std::ofstream(folder.file("servers.txt"))
            << "# every address on the test server\n"
            << "source4 = " << server.host() << "\n"
            << "source5 = " << server.host() << "/slot5/date\n"
            << "source8 = date-header http://" << server.host() << "/\n"
            << "update1 = " << server.host() << "\n";
        open();
    }

    void open() {
        transfer = std::make_unique<QtInternetTransfer>();
        transfer->setSecondLength(secondMs);
        InternetHooks h;
        h.now = [this] { return now; };
        h.random = [this](int low, int high) { return low == 1 && high == 3 ? 2 : low; };
        h.playSound = [](const std::string&) {};
        // The real clocks are read; the steps are only recorded.
        clock.wire(h);
        h.utcNowNs = [] { return wallClockNs(); };
        h.monotonicNs = [] { return monotonicClockNs(); };
        h.showPreferences = [] {};
        h.clearTopmost = [] {};
        h.message = [this](const std::string& m) { messages.push_back(m); };
        h.refreshDatePanel = [] {};
        h.windowVisible = [] { return true; };
        h.closeWindow = [this] { ++closes; };
        h.showNewsletter = [this](const Newsletter& n) { newsletters.push_back(n); };
        h.markHidden = [](const std::string&) {};
        services =
            std::make_unique<InternetServices>(context, *transfer, h, loadServers(run.appFolder));
        services->load();
    }

    void waitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !services->busy(); }, 30000));
    }
    const Lines& stat() { return services->view().stat; }
    // The window closes while the transfer runs: its logic and its client go.
    void closeWindow() {
        services->closing();
        services.reset();
        transfer.reset();
        QTest::qWait(300);
    }

    LocalHttpServer server;
    TempFolder folder;
    int secondMs = 50;  // AutoSet's 30 seconds last 1.5 seconds
    LocalTime now{2026, 12, 14, 15, 24, 40};
    SimulatedClock clock;  // records the steps; its zone is UTC
    Lines messages;
    int closes = 0;
    std::vector<Newsletter> newsletters;
    std::unique_ptr<QtInternetTransfer> transfer;
    std::unique_ptr<InternetServices> services;
};

TEST_F(OverHttp, AutoSetReadsTheDatePageAndTheNewsflash) {
    server.set("/cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026\n");
    server.set("/x__c51/flash2.txt", "Clocks go back on Sunday.");
    services->runAutoSet();
    waitIdle();
    // The page's second stands for its middle, against this computer's clock now.
    ASSERT_EQ(clock.steps.size(), 1u);
    const std::int64_t expected =
        utcSeconds(2026, 12, 14, 15, 24, 42) * kSecond + kSecond / 2 - wallClockNs();
    EXPECT_LE(std::llabs(clock.steps[0] - expected), kSecond);
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(stat().back(), "TIME SET COMPLETE.");
    EXPECT_EQ(services->view().newsflash, "Clocks go back on Sunday.");
    EXPECT_EQ(server.paths(), (Lines{"/cgi-bin/date", "/x__c51/flash2.txt"}));
}

TEST_F(OverHttp, EveryFaultOfTheDatePageEndsInFailureAndTheWindowMayCloseDuringIt) {
    Route hang, cut, big, notFound, serverError, redirect, garbage;
    hang.mode = "hang";
    cut.mode = "cut";
    cut.body = "Mon Dec 14 15:24:42 UTC 2026";
    big.mode = "streamed_big";
    notFound.status = 404;
    notFound.body = "Mon Dec 14 15:24:42 UTC 2026";
    serverError.status = 500;
    serverError.body = "Mon Dec 14 15:24:42 UTC 2026";
    redirect.status = 302;
    redirect.headers = {{"Location", "/elsewhere"}};
    garbage.body = QByteArray::fromHex("00ff13a7c3284d6f6e20446563fe0a");
    server.set("/elsewhere", "Mon Dec 14 15:24:42 UTC 2026");
    const struct {
        const char* name;
        std::optional<Route> route;  // none: the server is not there
        Lines lines;  // none: the failure lines naming the host
    } cases[] = {
        {"connection refused", std::nullopt, {}},
        {"no answer", hang, {}},
        {"a body cut off", cut, {}},
        {"a body past its cap", big, {}},
        {"a 404 page", notFound, {}},
        {"a 500 page", serverError, {}},
        {"a redirect", redirect, {}},
        {"binary garbage",
         garbage,
         {"Seeking connection...", "Time source ATS74", "Unable to ascertain time",
          "TS74 time source failed."}},
    };
    for (const auto& c : cases) {
        for (bool closing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closing ? ", window closed" : ""));
            settings.lastTimeSource = 4;
            run.autoSetStatus = 0;
            std::ofstream(folder.file("servers.txt"))
                << "source4 = " << (c.route ? server.host() : "127.0.0.1:1") << "\n";
            services.reset();
            open();
            if (c.route)
                server.set("/cgi-bin/date", *c.route);
            services->runAutoSet();
            if (closing) {
                QTest::qWait(50);
                closeWindow();
            } else {
                waitIdle();
                if (c.lines.empty())
                    expectFailureLines(stat(), "127.0.0.1");
                else
                    EXPECT_EQ(stat(), c.lines);
                EXPECT_EQ(services->view().indicatorCell, kSadCell);
            }
            EXPECT_EQ(run.autoSetStatus, 5);
            EXPECT_EQ(settings.lastTimeSource, 5);
            EXPECT_TRUE(clock.steps.empty());
        }
    }
    const Lines paths = server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/elsewhere"), 0);
}

TEST_F(OverHttp, DateHeaderSourceStepsByItsOffsetWhateverClockBSays) {
    // A fixed Date header carries its date: the step reaches it, to the second.
    Route page;
    page.date = "Mon, 14 Dec 2026 15:24:42 GMT";
    server.set("/", page);
    settings.lastTimeSource = 8;
    settings.clocks[kClockB].gmtOffsetHours = -1.0f;  // stale, and of no account
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(clock.steps.size(), 1u);
    const std::int64_t expected =
        utcSeconds(2026, 12, 14, 15, 24, 42) * kSecond + kSecond / 2 - wallClockNs();
    EXPECT_LE(std::llabs(clock.steps[0] - expected), kSecond);
    EXPECT_EQ(server.requests().at(0).method, "HEAD");

    // The server's own clock is this computer's: the step is under a second.
    server.set("/", Route{});
    clock.steps.clear();
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(clock.steps.size(), 1u);
    EXPECT_LE(std::llabs(clock.steps[0]), kSecond);
}

void serveNewsletter(LocalHttpServer& server, const std::string& body) {
    server.set("/x__c51/head2.txt", "What's New?");
    server.set("/x__c51/news2.txt", body);
    Route picture;
    picture.body = QByteArray::fromHex("474946383961010001000000002c00000000010001000002003b");
    server.set("/x__c51/picc2.gif", picture);
}

TEST_F(OverHttp, RetrievalsFetchTheNewsletterAndTheDstFile) {
    serveNewsletter(server, "There is free space on the disk for ZARV 5.");
    server.set("/x__c51/dst.txt", std::string(700, 'd'));
    services->logoDoubleClicked();
    services->dstCheckChanged(true);
    services->logoDoubleClicked();
    waitIdle();
    EXPECT_EQ(readDstText(folder.file("dst.txt")), std::u16string(700, u'd'));
    ASSERT_EQ(newsletters.size(), 1u);
    EXPECT_TRUE(newsletters[0].downloadOffered);
    EXPECT_EQ(readFile(folder.file("ct.pic")).substr(0, 6), "GIF89a");
    EXPECT_EQ(closes, 1);
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(stat().back(), "RETRIEVAL COMPLETE");
}

TEST_F(OverHttp, AFailedRetrievalLeavesTheOldFilesWhole) {
    ASSERT_TRUE(writeDstText(folder.file("dst.txt"), u"old dst"));
    ASSERT_EQ(replaceFile(folder.file("ct.pic"), "old picture"), ReplaceResult::Replaced);
    serveNewsletter(server, "A newsletter");
    Route cut;
    cut.mode = "cut";
    cut.body = "GIF89a half a picture";
    server.set("/x__c51/picc2.gif", cut);
    Route error;
    error.status = 500;
    error.body = std::string(900, 'e').c_str();
    server.set("/x__c51/dst.txt", error);

    services->logoDoubleClicked();
    services->dstCheckChanged(true);
    services->logoDoubleClicked();  // the DST file fails
    waitIdle();
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(stat().back(), "bad link");
    EXPECT_EQ(readDstText(folder.file("dst.txt")), u"old dst");

    services->dstCheckChanged(false);
    services->logoDoubleClicked();  // the picture is cut off
    waitIdle();
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(stat().back(), "bad link");
    EXPECT_EQ(readFile(folder.file("ct.pic")), "old picture");
    EXPECT_TRUE(newsletters.empty());

    // Closed during the picture that never comes: nothing is written either.
    Route hang;
    hang.mode = "hang";
    server.set("/x__c51/picc2.gif", hang);
    services->logoDoubleClicked();
    QTest::qWait(300);
    closeWindow();
    EXPECT_EQ(readFile(folder.file("ct.pic")), "old picture");
}

TEST_F(OverHttp, ProgramFilesArriveWholeAndAreNeverExecutable) {
    server.set("/cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026");
    server.set("/x__c51/flash2.txt", "ZARV 5 is here: use the FETCH button.");
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(services->view().retryCaption, "FETCH");

    Route notFound;
    notFound.status = 404;
    notFound.body = "<h1>Not Found</h1>";
    server.set("/x__c51/new.ex", notFound);
    services->retryClicked();
    waitIdle();
    EXPECT_FALSE(std::ifstream(folder.file("new.exe")).good());  // no error page as a program
    EXPECT_EQ(stat(), (Lines{"bad link"}));

    Route program;
    program.body = QByteArray("MZ\x90\x00\x03\x00", 6) + QByteArray(kSmallestProgramFile, '\0');
    server.set("/x__c51/new.ex", program);
    services->retryClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("new.exe")), program.body.toStdString());
    struct stat st {};
    ASSERT_EQ(::stat(folder.file("new.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_EQ(messages, (Lines{kNewExeArrived, kNewExeInstall}));

    // The newsletter's file.
    NewsletterHooks nh;
    nh.alarmPending = [] { return false; };
    nh.message = [this](const std::string& m) { messages.push_back(m); };
    QtInternetTransfer newsTransfer;
    NewsletterRules rules(context, newsTransfer, nh);
    const std::string installer = "installer" + std::string(kSmallestProgramFile, 'i');
    server.set("/x__c51/self.ex", installer);
    rules.downloadClicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rules.waitShown; }, 20000));
    EXPECT_EQ(readFile(folder.file("inst.exe")), installer);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), kInstExeInstall);
}

}  // namespace
}  // namespace zarv

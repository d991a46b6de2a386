// AutoSet, the update retrieval and the downloads over the real HTTP client, against a
// server on 127.0.0.1 that servers.txt points every address at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QTest>
#include <QTimeZone>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/precise_clock.h"
#include "platform/qt_internet_transfer.h"
#include "platform/sodium_crypto.h"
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
// How a failed update retrieval of the user's ends: the failure, then what to do.
const Lines kBadLinkLines = {"bad link", "Check the connection to", "the internet (Preferences),",
                             "then click Retry."};
// With fewer than `n` lines the whole list comes back, so the comparison fails with readable
// output and no iterator is moved before the beginning.
Lines lastLines(const Lines& lines, std::size_t n) {
    return lines.size() < n ? lines : Lines(lines.end() - static_cast<long>(n), lines.end());
}

// Nanoseconds, the unit of the recorded clock steps and of wallClockNs().
constexpr std::int64_t kSecond = 1000000000;

// A failed run says which host failed and why, then when to retry.
void expectFailureLines(const Lines& lines, const std::string& host) {
    // The assertion guards the indexing below. It leaves this helper only; the calling test goes
    // on.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(host + ": ", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), host.size() + 2) << "no reason given";
    EXPECT_EQ(lines[1], "Wait 10 seconds before");
    EXPECT_EQ(lines[2], "clicking Retry button.");
}

// Reads bytes without translation. A missing file gives an empty string, just like an empty one,
// so tests that need a file to be absent check the stream's good() instead.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the part of the window: it owns the transfer and the services, supplies the hooks and
// records what they report. Calling open() again stands for a new window over the same folder,
// settings and server, while `messages`, `newsletters` and `clock.steps` keep growing until a test
// clears them.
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
        // Tests that later change servers.txt or `checkPictures` have to call open() again,
        // because both are read there.
        open();
    }

    void open() {
        transfer = std::make_unique<QtInternetTransfer>();
        transfer->setSecondLength(secondMs);
        InternetHooks h;
        h.now = [this] { return now; };
        // Fixed draws make the runs repeatable: a draw from 1 to 3 gives 2, and others give their
        // lower bound.
        h.random = [this](int low, int high) { return low == 1 && high == 3 ? 2 : low; };
        h.playSound = [](const std::string&) {};
        // The real clocks are read; the steps are only recorded.
        clock.wire(h);
        // Assigned after clock.wire(h), so that these real clocks stand whatever the simulated one
        // put there. In the other order the wiring could replace them.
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
        h.crypto = &sodiumCrypto();
        if (checkPictures)
            h.pictureDecodes = [](const std::string& bytes) {
                // fromData returns a null image when no image format fits the bytes, so "not null"
                // means the picture can be shown.
                return !QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                         static_cast<int>(bytes.size()))
                            .isNull();
            };
        services =
            std::make_unique<InternetServices>(context, *transfer, h, loadServers(run.appFolder));
        // The services are built on the new transfer and on servers.txt as it is at this moment; a
        // later edit of the file does not reach them.
        services->load();
    }

    void waitIdle() {
        // The limit is generous: at 50 ms to the second, AutoSet's own time limit ends a hanging
        // run after 1.5 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !services->busy(); }, 30000));
    }
    // A reference into the current services, so take it after open() and do not keep it across
    // closeWindow().
    const Lines& stat() { return services->view().stat; }
    // The window closes while the transfer runs: its logic and its client go.
    void closeWindow() {
        // The order matters: the services are told of the closing while they can still act on it,
        // then they go, and the transfer they refer to goes last. The wait afterwards runs the
        // event loop, so a late reply to a destroyed object would show up in the test.
        services->closing();
        services.reset();
        transfer.reset();
        QTest::qWait(300);
    }

    LocalHttpServer server;
    TempFolder folder;
    int secondMs = 50;  // AutoSet's 30 seconds last 1.5 seconds
    bool checkPictures = false;  // as the window does, by decoding them
    LocalTime now{2026, 12, 14, 15, 24, 40};
    SimulatedClock clock;  // records the steps; its zone is UTC
    Lines messages;
    int closes = 0;
    std::vector<Newsletter> newsletters;
    // Declared before `services`, which holds a reference to it: members are destroyed in reverse
    // order, so the transfer outlives its user.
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
    // If the computer's clock stood at 15:24:40.0 on that day, the expected step would be 42.5 -
    // 40 = 2.5 seconds. The real clock is used, so the step is usually far larger, and since it
    // has moved on a little since the run, one second of difference is allowed.
    const std::int64_t expected =
        utcSeconds(2026, 12, 14, 15, 24, 42) * kSecond + kSecond / 2 - wallClockNs();
    EXPECT_LE(std::llabs(clock.steps[0] - expected), kSecond);
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(stat().back(), "TIME SET COMPLETE.");
    EXPECT_EQ(services->view().newsflash, "Clocks go back on Sunday.");
    // Also checks the order: the newsflash is asked for after the date page, and nothing else is
    // requested.
    EXPECT_EQ(server.paths(), (Lines{"/cgi-bin/date", "/x__c51/flash2.txt"}));
}

TEST_F(OverHttp, EveryFaultOfTheDatePageEndsInFailureAndTheWindowMayCloseDuringIt) {
    Route hang, cut, big, notFound, serverError, redirect, garbage;
    hang.mode = "hang";
    cut.mode = "cut";
    // The cut, 404 and 500 replies carry a perfectly good date. A client that overlooked the fault
    // would set the clock, and the check for steps would catch it.
    cut.body = "Mon Dec 14 15:24:42 UTC 2026";
    big.mode = "streamed_big";
    notFound.status = 404;
    notFound.body = "Mon Dec 14 15:24:42 UTC 2026";
    serverError.status = 500;
    serverError.body = "Mon Dec 14 15:24:42 UTC 2026";
    redirect.status = 302;
    redirect.headers = {{"Location", "/elsewhere"}};
    garbage.body = QByteArray::fromHex("00ff13a7c3284d6f6e20446563fe0a");
    // A valid date waits behind the redirect, so following it would succeed visibly. The request
    // count at the end proves that it was not followed.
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
    // Eight faults, each run once to its end and once with the window closed on the way.
    for (const auto& c : cases) {
        for (bool closing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closing ? ", window closed" : ""));
            // The previous round left the source at 5 and the status at 5. Both are put back, so
            // the same values afterwards come from this round.
            settings.lastTimeSource = 4;
            run.autoSetStatus = 0;
            // Opening without append mode replaces the file. For the case without a route nothing
            // is expected to listen on port 1, so the connection is refused.
            std::ofstream(folder.file("servers.txt"))
                << "source4 = " << (c.route ? server.host() : "127.0.0.1:1") << "\n";
            // The old services go before open() replaces the transfer they refer to.
            services.reset();
            open();
            if (c.route)
                server.set("/cgi-bin/date", *c.route);
            services->runAutoSet();
            if (closing) {
                // Long enough for the request to start, and far below the 1.5 seconds of AutoSet's
                // limit. A quick fault may already have ended the run by now; the expectations
                // below hold in both cases.
                QTest::qWait(50);
                closeWindow();
            } else {
                waitIdle();
                // An empty `lines` stands for the general failure text with the host. Garbage is
                // different: the transfer itself succeeded, so the list reports that the time
                // could not be read.
                if (c.lines.empty())
                    expectFailureLines(stat(), "127.0.0.1");
                else
                    EXPECT_EQ(stat(), c.lines);
                EXPECT_EQ(services->view().indicatorCell, kSadCell);
            }
            EXPECT_EQ(run.autoSetStatus, 5);
            EXPECT_EQ(settings.lastTimeSource, 5);
            // The steps are not cleared between rounds, so a step made in an earlier round would
            // fail here too.
            EXPECT_TRUE(clock.steps.empty());
        }
    }
    const Lines paths = server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/elsewhere"), 0);
}

TEST_F(OverHttp, DateHeaderSourceStepsByItsOffsetWhateverClockBSays) {
    // A fixed Date header carries its date: the step reaches it, to the second.
    Route page;
    // Fixes the Date header, which a server otherwise fills in from its own clock.
    page.date = "Mon, 14 Dec 2026 15:24:42 GMT";
    server.set("/", page);
    settings.lastTimeSource = 8;
    // If this offset were applied to the header's time, the step would be off by an hour, far
    // beyond the one second allowed below.
    settings.clocks[kClockB].gmtOffsetHours = -1.0f;  // stale, and of no account
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(clock.steps.size(), 1u);
    const std::int64_t expected =
        utcSeconds(2026, 12, 14, 15, 24, 42) * kSecond + kSecond / 2 - wallClockNs();
    EXPECT_LE(std::llabs(clock.steps[0] - expected), kSecond);
    // The time is in the headers, so the request asks for no body.
    EXPECT_EQ(server.requests().at(0).method, "HEAD");

    // The server's own clock is this computer's: the step is under a second.
    server.set("/", Route{});
    // Removes the step of the first run, so that index 0 below belongs to the second.
    clock.steps.clear();
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(clock.steps.size(), 1u);
    // A header gives whole seconds and is read as the middle of its second, so up to half a second
    // of error is normal. The rest of the allowance covers the time on the way.
    EXPECT_LE(std::llabs(clock.steps[0]), kSecond);
}

// Serves the three parts of a newsletter: heading, body and picture. Calling it again restores
// them, which tests use after replacing one part.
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
    // The first double click enters the updates mode, the check box then adds the DST file, and
    // the second double click starts the retrieval. The other retrieval tests follow the same
    // sequence.
    services->logoDoubleClicked();
    services->dstCheckChanged(true);
    services->logoDoubleClicked();
    waitIdle();
    EXPECT_EQ(readDstText(folder.file("dst.txt")), std::u16string(700, u'd'));
    ASSERT_EQ(newsletters.size(), 1u);
    EXPECT_TRUE(newsletters[0].downloadOffered);
    EXPECT_EQ(readFile(folder.file("ct.pic")).substr(0, 6), "GIF89a");
    // A complete retrieval closes the window exactly once.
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
    // Longer than the 700 characters accepted as a DST file in the test above, so the status 500
    // is what must stop it.
    error.body = std::string(900, 'e').c_str();
    server.set("/x__c51/dst.txt", error);

    services->logoDoubleClicked();
    services->dstCheckChanged(true);
    services->logoDoubleClicked();  // the DST file fails
    waitIdle();
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(lastLines(stat(), 4), kBadLinkLines);
    EXPECT_EQ(readDstText(folder.file("dst.txt")), u"old dst");

    // Without the DST file the retrieval gets as far as the picture. The window is already in
    // updates mode, so one double click is enough.
    services->dstCheckChanged(false);
    services->logoDoubleClicked();  // the picture is cut off
    waitIdle();
    ASSERT_FALSE(stat().empty());
    EXPECT_EQ(lastLines(stat(), 4), kBadLinkLines);
    EXPECT_EQ(readFile(folder.file("ct.pic")), "old picture");
    // Heading and body arrived, but the newsletter is not shown without its picture.
    EXPECT_TRUE(newsletters.empty());

    // Closed during the picture that never comes: nothing is written either.
    Route hang;
    hang.mode = "hang";
    server.set("/x__c51/picc2.gif", hang);
    services->logoDoubleClicked();
    // Gives the heading and body time to arrive, so that the closing meets the pending picture.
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
    // The whole list is compared: a failed fetch leaves this one line, and the button can be used
    // again, as the next step does.
    EXPECT_EQ(stat(), (Lines{"bad link"}));

    Route program;
    // The length 6 is given because the bytes include zeros, at which a plain C string would end.
    program.body = QByteArray("MZ\x90\x00\x03\x00", 6) + QByteArray(kSmallestProgramFile, '\0');
    server.set("/x__c51/new.ex", program);
    services->retryClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("new.exe")), program.body.toStdString());
    // The fixture's own stat() hides the system names here. `struct stat` still finds the type,
    // and the call needs the leading `::` to reach the system function.
    struct stat st {};
    ASSERT_EQ(::stat(folder.file("new.exe").c_str(), &st), 0);
    // 0111 is octal for the execute bits of owner, group and others; none of the three may be set.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_EQ(messages, (Lines{kNewExeArrived, kNewExeInstall}));

    // The newsletter's file.
    NewsletterHooks nh;
    nh.alarmPending = [] { return false; };
    nh.message = [this](const std::string& m) { messages.push_back(m); };
    QtInternetTransfer newsTransfer;
    // The newsletter window has logic of its own, so it gets its own hooks and transfer. They
    // share the folder and `messages` with the services above.
    NewsletterRules rules(context, newsTransfer, nh);
    const std::string installer = "installer" + std::string(kSmallestProgramFile, 'i');
    server.set("/x__c51/self.ex", installer);
    rules.downloadClicked();
    // NewsletterRules is outside waitIdle(), so the end of the download is read from its wait
    // notice being taken down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rules.waitShown; }, 20000));
    EXPECT_EQ(readFile(folder.file("inst.exe")), installer);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), kInstExeInstall);
}

// What a captive portal, a proxy or someone on the network may send in place of a file.
struct StrayBody {
    const char* name;
    QByteArray body;
    std::vector<std::pair<QString, QString>> headers;
    const char* said;  // what the status says came
};

std::vector<StrayBody> strayBodies() {
    // A fixed start value gives the same "random" bytes in every run, so a failure can be
    // repeated.
    QByteArray random(30000, '\0');
    quint32 x = 37;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte, as the low bits of such a generator repeat quickly. The product
        // wraps at 32 bits: from 37 the first x is 2175370746, whose top byte is 129.
        c = static_cast<char>(x >> 24);
    }
    // The padding makes the page longer than 1400 bytes, so its content and not a short length has
    // to give it away. The next entry is the reverse: harmless text that only its Content-Type
    // declares a web page.
    const QByteArray page =
        "<!DOCTYPE html><html><head><title>Hotel Wi-Fi</title></head><body><form action=/login>"
        "Room number <input name=room> <button>Connect</button></form>" +
        QByteArray(1400, ' ') + "</body></html>";
    return {
        {"a login page", page, {}, "a web page"},
        {"a text declared a web page", QByteArray(900, 'd'), {{"Content-Type", "text/html"}},
         "a web page"},
        {"random bytes", random, {}, "binary data"},
        {"raw gzip", QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) + random,
         {}, "compressed data"},
        {"nothing", QByteArray(), {}, "an empty reply"},
    };
}

// The lines the status list shows, as one text, so a sentence is found across its lines.
std::string joined(const Lines& lines) {
    // The space goes in front of each line but the first: "Wait 10 seconds before" and "clicking
    // Retry button." become one sentence with a single space between them.
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST_F(OverHttp, AStrayBodyForTheDstFileLeavesItByteForByteAndSaysWhatCame) {
    const std::u16string old = u"Zurich, Switzerland = GMT +1\nDST begins last Sun. in Mar.";
    ASSERT_TRUE(writeDstText(folder.file("dst.txt"), old));
    // The stored bytes are kept for the comparison, because a file rewritten with the same text in
    // another encoding would still read back as the same text.
    const std::string before = readFile(folder.file("dst.txt"));
    serveNewsletter(server, "A newsletter");
    for (const StrayBody& stray : strayBodies()) {
        SCOPED_TRACE(stray.name);
        Route r;
        r.body = stray.body;
        r.headers = stray.headers;
        server.set("/x__c51/dst.txt", r);
        newsletters.clear();
        // A new window per round starts outside the updates mode with a fresh list, so the two
        // double clicks work the same way each time and old lines cannot satisfy the checks.
        open();
        services->logoDoubleClicked();
        services->dstCheckChanged(true);
        services->logoDoubleClicked();
        waitIdle();
        EXPECT_EQ(readFile(folder.file("dst.txt")), before);
        const std::string said = joined(stat());
        EXPECT_NE(said.find(std::string("The server sent ") + stray.said), std::string::npos)
            << said;
        EXPECT_NE(said.find("not the DST file"), std::string::npos) << said;
        EXPECT_NE(said.find("dst.txt is kept as it was."), std::string::npos) << said;
        EXPECT_EQ(said.find("Retrieved DST"), std::string::npos) << said;
    }
}

TEST_F(OverHttp, AStrayBodyForThePictureLeavesItByteForByteAndSaysWhatCame) {
    // Takes effect at the open() in the loop; the services made by SetUp() still lack the check.
    checkPictures = true;
    ASSERT_EQ(replaceFile(folder.file("ct.pic"), "old picture"), ReplaceResult::Replaced);
    serveNewsletter(server, "A newsletter");
    for (const StrayBody& stray : strayBodies()) {
        SCOPED_TRACE(stray.name);
        Route r;
        r.body = stray.body;
        r.headers = stray.headers;
        server.set("/x__c51/picc2.gif", r);
        newsletters.clear();
        open();
        services->logoDoubleClicked();
        services->logoDoubleClicked();
        waitIdle();
        EXPECT_EQ(readFile(folder.file("ct.pic")), "old picture");
        EXPECT_TRUE(newsletters.empty());
        const std::string said = joined(stat());
        EXPECT_NE(said.find("not the newsletter picture"), std::string::npos) << said;
        // The transfer itself worked, so the user must not be sent to check the internet
        // connection as after a failed one.
        EXPECT_EQ(said.find("bad link"), std::string::npos) << said;
        EXPECT_EQ(services->view().indicatorCell, kSadCell);
    }
    // A real picture still arrives.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    Route r;
    r.body = png;
    server.set("/x__c51/picc2.gif", r);
    open();
    services->logoDoubleClicked();
    services->logoDoubleClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("ct.pic")), png.toStdString());
    EXPECT_EQ(newsletters.size(), 1u);
}

TEST_F(OverHttp, AStrayBodyForTheNewsletterShowsNoNewsletter) {
    serveNewsletter(server, "A newsletter");
    for (const StrayBody& stray : strayBodies()) {
        if (stray.body.isEmpty())
            continue;  // an empty heading or body is a day without a newsletter
        SCOPED_TRACE(stray.name);
        for (const char* part : {"/x__c51/head2.txt", "/x__c51/news2.txt"}) {
            SCOPED_TRACE(part);
            // Restores both texts first, so that just the one named by `part` is stray.
            serveNewsletter(server, "A newsletter");
            Route r;
            r.body = stray.body;
            r.headers = stray.headers;
            server.set(part, r);
            newsletters.clear();
            open();
            services->logoDoubleClicked();
            services->logoDoubleClicked();
            waitIdle();
            EXPECT_TRUE(newsletters.empty());
            const std::string said = joined(stat());
            EXPECT_NE(said.find(std::string("The server sent ") + stray.said), std::string::npos)
                << said;
            EXPECT_NE(said.find("not the newsletter"), std::string::npos) << said;
        }
    }
}

TEST_F(OverHttp, AStrayNewsflashIsNotShownAsNews) {
    server.set("/cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026\n");
    for (const StrayBody& stray : strayBodies()) {
        if (stray.body.isEmpty())
            continue;  // no newsflash today
        SCOPED_TRACE(stray.name);
        Route r;
        r.body = stray.body;
        r.headers = stray.headers;
        server.set("/x__c51/flash2.txt", r);
        open();
        services->runAutoSet();
        waitIdle();
        const std::string shown = services->view().newsflash;
        // rfind with position 0 tests for a prefix: the explanation must take the place of the
        // newsflash, not follow the stray text.
        EXPECT_EQ(shown.rfind(std::string("The server sent ") + stray.said, 0), 0u) << shown;
        EXPECT_NE(shown.find("not the newsflash"), std::string::npos) << shown;
        EXPECT_EQ(stat().back(), "TIME SET COMPLETE.");  // the clock was set all the same
    }
}

TEST_F(OverHttp, AWebPageOrNothingForAProgramFileIsNotKept) {
    server.set("/cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026");
    server.set("/x__c51/flash2.txt", "ZARV 5 is here: use the FETCH button.");
    ASSERT_EQ(replaceFile(folder.file("new.exe"), "old program"), ReplaceResult::Replaced);
    ASSERT_EQ(replaceFile(folder.file("inst.exe"), "old installer"), ReplaceResult::Replaced);
    for (const StrayBody& stray : strayBodies()) {
        const std::string said = stray.said;
        // Other kinds of stray body are skipped because no key is set in this test, so nothing
        // here could tell them from a program.
        if (said != "a web page" && said != "an empty reply")
            continue;  // bytes of any kind may be a program: its signature decides
        SCOPED_TRACE(stray.name);
        Route r;
        r.body = stray.body;
        r.headers = stray.headers;
        server.set("/x__c51/new.ex", r);
        server.set("/x__c51/self.ex", r);
        open();
        services->runAutoSet();
        waitIdle();
        // The fetch is reached through a newsflash that offers it, so a failure here means the
        // setup went wrong and not the refusal.
        ASSERT_EQ(services->view().retryCaption, "FETCH");
        services->retryClicked();
        waitIdle();
        EXPECT_EQ(readFile(folder.file("new.exe")), "old program");
        const std::string shown = joined(stat());
        // For an empty reply the test asks only that the old file stays and no arrival is
        // announced; the wording is checked for the web page alone.
        if (said == "a web page") {
            EXPECT_NE(shown.find("web page, not the program file"), std::string::npos) << shown;
        }
        EXPECT_TRUE(messages.empty());

        NewsletterHooks nh;
        nh.alarmPending = [] { return false; };
        nh.message = [this](const std::string& m) { messages.push_back(m); };
        QtInternetTransfer newsTransfer;
        NewsletterRules rules(context, newsTransfer, nh);
        rules.downloadClicked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rules.waitShown; }, 20000));
        EXPECT_EQ(readFile(folder.file("inst.exe")), "old installer");
        ASSERT_EQ(messages.size(), 1u);
        // The message begins with the general failure text and may go on with the reason, so only
        // its beginning is compared.
        EXPECT_EQ(messages[0].rfind(kDownloadFailed, 0), 0u);
        if (said == "a web page") {
            EXPECT_NE(messages[0].find("web page"), std::string::npos) << messages[0];
        }
        // The next round expects an empty list after its own fetch.
        messages.clear();
    }
}

// ---------------------------------------------------------------- signed update files

std::string signedFixture(const std::string& name) {
    // ZARV_TEST_DATA is a macro set by the build. A wrong folder or name yields an empty string
    // here, as readFile does not report it.
    return readFile(std::string(ZARV_TEST_DATA) + "/signed_updates/" + name);
}

std::string keyLine(const std::string& pubFile) {
    const std::string text = signedFixture(pubFile);
    // The key is the second line of the file. In "comment\nKEY\n" the start is 8 and the next line
    // break is at 11, which gives 3 characters. Without a final line break the rest of the text is
    // taken.
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The update server signs its files with a (test-only) key that servers.txt names.
class SignedOverHttp : public OverHttp {
protected:
    void SetUp() override {
        // Must come first: it creates the folder's servers.txt anew, and the key line below is
        // appended to that.
        OverHttp::SetUp();
        std::ofstream(folder.file("servers.txt"), std::ios::app)
            << "updatekey = " << keyLine("test_only_key.pub") << "\n";
        checkPictures = true;
        // SetUp() of the base already opened a window without the key and without the picture
        // check, so a new one has to read both.
        open();
        // The newsflash is left out on purpose: the program file test serves it first without and
        // then with its signature.
        for (const char* name : {"dst.txt", "head2.txt", "news2.txt", "picc2.gif", "new.ex"}) {
            serveBytes(std::string("/x__c51/") + name, signedFixture(name));
            serveBytes(std::string("/x__c51/") + name + ".minisig",
                       signedFixture(std::string(name) + ".minisig"));
        }
        ASSERT_TRUE(writeDstText(folder.file("dst.txt"), u"old rules = GMT"));
        oldDst = readFile(folder.file("dst.txt"));
    }
    void serveBytes(const std::string& path, const std::string& bytes) {
        Route r;
        // fromStdString keeps the full length, zero bytes included; a signature would not match a
        // body that ended at the first zero.
        r.body = QByteArray::fromStdString(bytes);
        server.set(path, r);
    }
    void retrieveWithDst() {
        // A new window each time, so the helper can be called repeatedly and `stat()` afterwards
        // holds this retrieval only.
        open();
        services->logoDoubleClicked();
        services->dstCheckChanged(true);
        services->logoDoubleClicked();
        waitIdle();
    }
    std::string oldDst;
};

TEST_F(SignedOverHttp, SignedFilesAreStoredAndShown) {
    retrieveWithDst();
    EXPECT_EQ(toUtf8(readDstText(folder.file("dst.txt"))), signedFixture("dst.txt"));
    EXPECT_EQ(readFile(folder.file("ct.pic")), signedFixture("picc2.gif"));
    ASSERT_EQ(newsletters.size(), 1u);
    EXPECT_EQ(newsletters[0].heading, "What's New?");
    const std::string said = joined(stat());
    // With a key set the notice about unverifiable files must not appear; the test without a key
    // expects the opposite.
    EXPECT_EQ(said.find("cannot be verified"), std::string::npos) << said;
    EXPECT_EQ(stat().back(), "RETRIEVAL COMPLETE");
    // Each file's signature was asked for beside it.
    const Lines paths = server.paths();
    for (const char* name : {"dst.txt", "head2.txt", "news2.txt", "picc2.gif"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), std::string("/x__c51/") + name +
                                                            ".minisig"),
                  paths.end())
            << name;
}

TEST_F(SignedOverHttp, TheFileItselfSignedIsAcceptedToo) {
    // Replaces the signature served by SetUp() with one made over the file itself instead of its
    // digest. The file stays the same, so both forms have to be accepted.
    serveBytes("/x__c51/dst.txt.minisig", signedFixture("dst.txt.legacy.minisig"));
    retrieveWithDst();
    EXPECT_EQ(toUtf8(readDstText(folder.file("dst.txt"))), signedFixture("dst.txt"));
}

TEST_F(SignedOverHttp, AFileWithoutAGoodSignatureIsNeverStored) {
    const std::string signature = signedFixture("dst.txt.minisig");
    std::string changed = signedFixture("dst.txt");
    // Picks a letter that differs from the one already there; writing 'x' over an 'x' would leave
    // the file and its signature valid.
    changed[10] = changed[10] == 'x' ? 'y' : 'x';
    // A signature that is cut short or is really a web page counts as no signature, while a
    // well-formed one is told apart by whether its key or its content is wrong.
    const struct {
        const char* name;
        std::string file;
        std::optional<std::string> signature;  // none: the server has no signature
        const char* said;
    } cases[] = {
        {"unsigned", signedFixture("dst.txt"), std::nullopt, "without its maker's signature"},
        {"wrongly signed (another file's)", signedFixture("dst.txt"),
         signedFixture("news2.txt.minisig"), "with a signature that does not match"},
        {"changed on the way", changed, signature, "with a signature that does not match"},
        {"signed by another key", signedFixture("dst.txt"),
         signedFixture("dst.txt.other.minisig"), "signed with another key than its maker's"},
        {"a truncated signature", signedFixture("dst.txt"), signature.substr(0, 150),
         "without its maker's signature"},
        {"a login page for the signature", signedFixture("dst.txt"),
         std::string("<html>Please log in</html>"), "without its maker's signature"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveBytes("/x__c51/dst.txt", c.file);
        if (c.signature)
            serveBytes("/x__c51/dst.txt.minisig", *c.signature);
        else
            server.remove("/x__c51/dst.txt.minisig");
        retrieveWithDst();
        // Compared with the bytes saved in SetUp(). The file is never replaced in this loop, so
        // each round tests against the same old copy.
        EXPECT_EQ(readFile(folder.file("dst.txt")), oldDst);
        const std::string said = joined(stat());
        EXPECT_NE(said.find(std::string("the DST file ") + c.said), std::string::npos) << said;
        EXPECT_NE(said.find("dst.txt is kept as it was."), std::string::npos) << said;
        EXPECT_EQ(said.find("Retrieved DST"), std::string::npos) << said;
    }
}

TEST_F(SignedOverHttp, AnUnsignedPictureOrNewsletterIsNeitherStoredNorShown) {
    ASSERT_EQ(replaceFile(folder.file("ct.pic"), "old picture"), ReplaceResult::Replaced);
    for (const char* name : {"head2.txt", "news2.txt", "picc2.gif"}) {
        SCOPED_TRACE(name);
        // One signature is taken away per round and put back at the end, so the other parts are
        // properly signed and the refusal is due to this one.
        server.remove(std::string("/x__c51/") + name + ".minisig");
        newsletters.clear();
        open();
        services->logoDoubleClicked();
        services->logoDoubleClicked();
        waitIdle();
        EXPECT_TRUE(newsletters.empty());
        EXPECT_EQ(readFile(folder.file("ct.pic")), "old picture");
        const std::string said = joined(stat());
        EXPECT_NE(said.find("without its maker's signature"), std::string::npos) << said;
        serveBytes(std::string("/x__c51/") + name + ".minisig",
                   signedFixture(std::string(name) + ".minisig"));
    }
}

TEST_F(SignedOverHttp, AProgramFileIsKeptOnlyWhenSigned) {
    server.set("/cgi-bin/date", "Mon Dec 14 15:24:42 UTC 2026");
    // An old program in place shows that a refused download does not overwrite or delete it.
    ASSERT_EQ(replaceFile(folder.file("new.exe"), "old program"), ReplaceResult::Replaced);

    // An unsigned newsflash is not shown, so what it says is not acted on.
    serveBytes("/x__c51/flash2.txt", signedFixture("flash2.txt"));
    services->runAutoSet();
    waitIdle();
    EXPECT_NE(services->view().newsflash.find("the newsflash without its maker's signature"),
              std::string::npos)
        << services->view().newsflash;
    // The text would offer the download, as it does once signed below, so the caption must stay as
    // it was until the signature has been checked.
    EXPECT_NE(services->view().retryCaption, "FETCH");

    // Signed, it offers the file; the file comes only with its signature.
    serveBytes("/x__c51/flash2.txt.minisig", signedFixture("flash2.txt.minisig"));
    server.remove("/x__c51/new.ex.minisig");
    open();
    services->runAutoSet();
    waitIdle();
    ASSERT_EQ(services->view().retryCaption, "FETCH");
    services->retryClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("new.exe")), "old program");
    EXPECT_NE(joined(stat()).find("the program file without its maker's signature"),
              std::string::npos)
        << joined(stat());
    EXPECT_TRUE(messages.empty());
    serveBytes("/x__c51/new.ex.minisig", signedFixture("new.ex.minisig"));
    // The same window tries again: the refusal above left the button usable, and the signature
    // added on the server is enough for the file to be accepted.
    services->retryClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("new.exe")), signedFixture("new.ex"));
    EXPECT_EQ(messages, (Lines{kNewExeArrived, kNewExeInstall}));
    messages.clear();

    // The newsletter's download.
    NewsletterHooks nh;
    nh.alarmPending = [] { return false; };
    nh.message = [this](const std::string& m) { messages.push_back(m); };
    nh.updateKey = keyLine("test_only_key.pub");
    nh.crypto = &sodiumCrypto();
    // The same bytes as new.ex under another name, so the signature made for new.ex fits them
    // later in this test.
    serveBytes("/x__c51/self.ex", signedFixture("new.ex"));
    {
        QtInternetTransfer newsTransfer;
        NewsletterRules rules(context, newsTransfer, nh);
        rules.downloadClicked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rules.waitShown; }, 20000));
        // This folder has had no inst.exe yet, so the refused download must leave no file at all,
        // not even a partial one.
        EXPECT_FALSE(std::ifstream(folder.file("inst.exe")).good());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("the program file without its maker's signature"),
                  std::string::npos)
            << messages[0];
    }
    messages.clear();
    serveBytes("/x__c51/self.ex.minisig", signedFixture("new.ex.minisig"));
    {
        QtInternetTransfer newsTransfer;
        NewsletterRules rules(context, newsTransfer, nh);
        rules.downloadClicked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rules.waitShown; }, 20000));
        EXPECT_EQ(readFile(folder.file("inst.exe")), signedFixture("new.ex"));
        EXPECT_EQ(messages, (Lines{kInstExeArrived, kInstExeInstall}));
    }
}

TEST_F(OverHttp, WithoutAKeyTheUserIsToldOncePerWindowThatFilesCannotBeVerified) {
    // An empty body means there is no newsletter today, so the retrieval can be repeated in the
    // same window.
    serveNewsletter(server, "");
    services->logoDoubleClicked();
    services->logoDoubleClicked();
    waitIdle();
    const std::string said = joined(stat());
    EXPECT_NE(said.find(kUnverifiedNotice), std::string::npos) << said;
    const Lines paths = server.paths();
    // Without a key a signature could not be checked, so none is requested.
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "/x__c51/head2.txt.minisig"), paths.end());
    services->logoDoubleClicked();
    waitIdle();
    // This also requires the list to start afresh for each retrieval; otherwise the first notice
    // would still be found in it.
    EXPECT_EQ(joined(stat()).find(kUnverifiedNotice), std::string::npos);
    open();  // a window of its own tells again
    services->logoDoubleClicked();
    services->logoDoubleClicked();
    waitIdle();
    EXPECT_NE(joined(stat()).find(kUnverifiedNotice), std::string::npos);
}

// An update server over HTTPS whose certificate proves nothing (self-signed, as a
// machine in the middle would offer): refused, and the status says why.
TEST_F(OverHttp, AnHttpsServerWithASelfSignedCertificateIsRefusedAndSaidSo) {
    LocalHttpServer secure(true);
    secure.set("/x__c51/dst.txt", std::string(700, 'd'));
    serveNewsletter(secure, "A newsletter");
    // Appended after the update1 line from SetUp(), so the later line has to win for the requests
    // to go to the secure server.
    std::ofstream(folder.file("servers.txt"), std::ios::app)
        << "update1 = https://" << secure.host() << "/\n";
    ASSERT_TRUE(writeDstText(folder.file("dst.txt"), u"old dst"));
    const std::string before = readFile(folder.file("dst.txt"));
    open();
    services->logoDoubleClicked();
    services->dstCheckChanged(true);
    services->logoDoubleClicked();
    waitIdle();
    EXPECT_EQ(readFile(folder.file("dst.txt")), before);
    EXPECT_TRUE(newsletters.empty());
    const std::string said = joined(stat());
    EXPECT_NE(said.find("The update server's certificate was refused:"), std::string::npos)
        << said;
    EXPECT_NE(said.find("self-signed"), std::string::npos) << said;
    // The certificate's reason comes before these lines: the user reads the cause and then the
    // usual advice.
    EXPECT_EQ(lastLines(stat(), 4), kBadLinkLines);
    // The TLS handshake was refused: no request reached the server.
    EXPECT_TRUE(secure.paths().empty());
}

}  // namespace
}  // namespace zarv

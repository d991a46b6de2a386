// The UDP exchange and AutoSet's ntp source against a time server of our own on
// 127.0.0.1: a good answer gives the server's skew to the millisecond; answers that are
// not to be believed, and silence, never set the clock.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/qt_ntp_exchange.h"
#include "platform/precise_clock.h"
#include "support/simulated_clock.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/internet_services.h"
#include "timesync/local_sntp_server.h"
#include "timesync/scripted_transfer.h"
#include "timesync/sntp.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;
constexpr std::int64_t kMs = 1000000;

NtpExchangeResult askAndWait(QtNtpExchange& exchange, const std::string& host, int port,
                             const std::string& request, int timeoutMs) {
    NtpExchangeResult got;
    bool done = false;
    exchange.ask(host, port, request, timeoutMs, [&](const NtpExchangeResult& r) {
        got = r;
        done = true;
    });
    EXPECT_FALSE(done);  // never from inside the call
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    return got;
}

TEST(NtpExchange, AGoodAnswerGivesTheServersSkewToTheMillisecond) {
    LocalSntpServer server;
    server.skewNs = -42 * kMs;  // the server is 42 ms behind: this clock is ahead
    QtNtpExchange exchange;
    const std::uint64_t cookie = 0x5A5A123456789ABCull;
    const NtpExchangeResult r =
        askAndWait(exchange, "127.0.0.1", server.port(), sntpRequest(cookie), 5000);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LE(r.sentUnixNs, r.receivedUnixNs);
    const SntpReading reading = readSntpReply(r.reply, cookie, r.sentUnixNs, r.receivedUnixNs);
    ASSERT_TRUE(reading.ok()) << sntpFailureText(reading);
    // The server stamped the answer at one moment, so the error is at most half the way.
    EXPECT_LE(std::llabs(reading.offsetNs - server.skewNs), reading.delayNs / 2 + 1000);
    EXPECT_LT(reading.delayNs, 50 * kMs);
    EXPECT_EQ(server.requests, 1);
}

TEST(NtpExchange, FailuresAndTheirTimes) {
    LocalSntpServer server;
    server.mode = LocalSntpServer::Mode::Silent;
    QtNtpExchange exchange;
    NtpExchangeResult r = askAndWait(exchange, "127.0.0.1", server.port(), sntpRequest(1), 300);
    // (300 ms is said as the whole seconds begun: 1 s.)
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no answer in 1 s");
    EXPECT_EQ(server.requests, 1);

    r = askAndWait(exchange, "", 123, sntpRequest(1), 300);
    EXPECT_FALSE(r.ok);

    // Cancelled: told before cancel() returns.
    bool done = false;
    exchange.ask("127.0.0.1", server.port(), sntpRequest(1), 5000,
                 [&](const NtpExchangeResult& a) { done = !a.ok; });
    exchange.cancel();
    EXPECT_TRUE(done);
    EXPECT_FALSE(exchange.busy());
}

TEST(NtpExchange, AnAnswerToAnotherQuestionIsDroppedAndTheGenuineOneAwaited) {
    LocalSntpServer server;
    server.mode = LocalSntpServer::Mode::WrongOriginFirst;
    QtNtpExchange exchange;
    const std::uint64_t cookie = 0x1122334455667788ull;
    const NtpExchangeResult r =
        askAndWait(exchange, "127.0.0.1", server.port(), sntpRequest(cookie), 5000);
    ASSERT_TRUE(r.ok) << r.error;
    const SntpReading reading = readSntpReply(r.reply, cookie, r.sentUnixNs, r.receivedUnixNs);
    ASSERT_TRUE(reading.ok()) << sntpFailureText(reading);
    EXPECT_LT(std::llabs(reading.offsetNs), 50 * kMs);  // not the forged answer's 2001
}

TEST(NtpExchange, TheArrivalIsTakenFromTheMonotonicClock) {
    // The exchange's two times are as far apart as the monotonic clock ran between them,
    // within the kernel's stamp of the arrival.
    LocalSntpServer server;
    server.answerAfterMs = 200;
    QtNtpExchange exchange;
    const std::int64_t before = monotonicClockNs();
    const NtpExchangeResult r =
        askAndWait(exchange, "127.0.0.1", server.port(), sntpRequest(7), 5000);
    const std::int64_t after = monotonicClockNs();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GE(r.receivedUnixNs - r.sentUnixNs, 190 * kMs);
    EXPECT_LE(r.receivedUnixNs - r.sentUnixNs, after - before);
}

// AutoSet with servers.txt naming the local server as an ntp source.
struct OverUdp : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    QtNtpExchange exchange;
    LocalSntpServer server;
    SimulatedClock clock;  // records the steps; its zone is UTC
    bool networkTime = true;
    std::unique_ptr<InternetServices> services;

    OverUdp() {
        run.appFolder = folder.path() + "/";
        settings.lastTimeSource = 4;
        InternetHooks h;
        h.now = [] { return LocalTime{2026, 12, 14, 15, 24, 40}; };
        h.random = [](int low, int) { return low; };
        clock.wire(h);
        h.utcNowNs = [] { return wallClockNs(); };
        h.monotonicNs = [] { return monotonicClockNs(); };
        h.windowVisible = [] { return true; };
        h.clockHealth = [this] {
            ClockHealth c;
            if (networkTime) {
                c.networkTime = ClockHealth::NetworkTime::On;
                c.serviceSynchronised = true;
            } else {
                c.networkTime = ClockHealth::NetworkTime::Off;
            }
            return c;
        };
        services = std::make_unique<InternetServices>(
            context, transfer, h,
            applyServersText("source4 = ntp " + server.address() + "\n", builtInServers()),
            &exchange);
        services->load();
        services->ntpTimeoutMs = 600;  // silence is told sooner
    }
    void run_() {
        bool finished = false;
        services->runAutoSet([&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 15000));
    }
};

TEST(NtpAutoSetOverUdp, AGoodAnswerIsMeasuredToTheMillisecond) {
    OverUdp o;
    o.server.skewNs = -1234 * kMs;
    o.run_();
    EXPECT_TRUE(o.clock.steps.empty());  // network time keeps the clock
    const Lines& stat = o.services->view().stat;
    ASSERT_GE(stat.size(), 3u);
    // 1.234 s ahead, give or take the half of the way there and back (the exchange's
    // own test holds it to that).
    EXPECT_EQ(stat[1].rfind("Your clock is 1.2", 0), 0u) << stat[1];
    EXPECT_EQ(stat[1].substr(stat[1].size() - 8), " s ahead") << stat[1];
    EXPECT_EQ(stat[2], "of 127.0.0.1.");
    EXPECT_EQ(stat.back(), "TIME CHECKED.");
}

TEST(NtpAutoSetOverUdp, BadAnswersAndSilenceNeverSetTheClock) {
    struct Row {
        LocalSntpServer::Mode mode;
        int answerAfterMs;
        const char* name;
        Lines lines;
        int requests;  // questions the server saw
    } rows[] = {
        {LocalSntpServer::Mode::KissOfDeath, 0, "kiss-o'-death",
         {"Seeking connection...", "Time source ATS74", "Unable to ascertain time",
          "127.0.0.1: Server refused (RATE)", "TS74 time source failed."},
         1},
        {LocalSntpServer::Mode::LeapAlarm, 0, "leap alarm",
         {"Seeking connection...", "Time source ATS74", "Unable to ascertain time",
          "127.0.0.1: Server not synchronised", "TS74 time source failed."},
         4},
        {LocalSntpServer::Mode::SentBeforeReceived, 0, "transmit 10 s before receive",
         {"Seeking connection...", "Time source ATS74", "Unable to ascertain time",
          "127.0.0.1: Answer sent before received", "TS74 time source failed."},
         4},
        // Dropped by the exchange, which then waits on: silence, as far as the run knows.
        {LocalSntpServer::Mode::WrongOrigin, 0, "wrong origin",
         {"127.0.0.1: no answer in 1 s", "Wait 10 seconds before", "clicking Retry button."}, 1},
        {LocalSntpServer::Mode::Short, 0, "short packet",
         {"127.0.0.1: no answer in 1 s", "Wait 10 seconds before", "clicking Retry button."}, 1},
        {LocalSntpServer::Mode::Garbage, 0, "garbage",
         {"127.0.0.1: no answer in 1 s", "Wait 10 seconds before", "clicking Retry button."}, 1},
        {LocalSntpServer::Mode::Silent, 0, "silence",
         {"127.0.0.1: no answer in 1 s", "Wait 10 seconds before", "clicking Retry button."}, 1},
        {LocalSntpServer::Mode::Good, 900, "an answer after the timeout",
         {"127.0.0.1: no answer in 1 s", "Wait 10 seconds before", "clicking Retry button."}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OverUdp o;
        o.networkTime = false;
        o.server.mode = r.mode;
        o.server.answerAfterMs = r.answerAfterMs;
        o.run_();
        EXPECT_TRUE(o.clock.steps.empty());
        EXPECT_EQ(o.services->view().stat, r.lines);
        EXPECT_EQ(o.run.autoSetStatus, 5);
        EXPECT_EQ(o.server.requests, r.requests);
    }
}

TEST(NtpAutoSetOverUdp, AForgedAnswerBeforeTheGenuineOneIsIgnored) {
    OverUdp o;
    o.networkTime = false;
    o.server.mode = LocalSntpServer::Mode::WrongOriginFirst;
    o.server.skewNs = 2500 * kMs;
    o.run_();
    ASSERT_EQ(o.clock.steps.size(), 1u);
    EXPECT_LE(std::llabs(o.clock.steps[0] - 2500 * kMs), 10 * kMs);
    EXPECT_EQ(o.server.requests, kNtpQueries);
}

TEST(NtpAutoSetOverUdp, AServer3600400MsAheadIsSteppedToWithin10Ms) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        OverUdp o;
        o.networkTime = false;
        o.server.skewNs = 3600400 * kMs;
        o.run_();
        ASSERT_EQ(o.clock.steps.size(), 1u);
        EXPECT_LE(std::llabs(o.clock.steps[0] - 3600400 * kMs), 10 * kMs);
        EXPECT_EQ(o.services->view().stat.back(), "TIME SET COMPLETE.");
    }
}

}  // namespace
}  // namespace zarv

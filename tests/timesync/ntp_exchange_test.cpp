// The UDP exchange and AutoSet's ntp source against a time server of our own on
// 127.0.0.1: a good answer gives the server's skew to the millisecond; answers that are
// not to be believed, and silence, never set the clock.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/qt_ntp_exchange.h"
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
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no answer within the timeout");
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

// AutoSet with servers.txt naming the local server as an ntp source.
struct OverUdp : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    QtNtpExchange exchange;
    LocalSntpServer server;
    std::vector<WallTime> timesSet;
    std::unique_ptr<InternetServices> services;

    OverUdp() {
        run.appFolder = folder.path() + "/";
        settings.lastTimeSource = 4;
        InternetHooks h;
        h.now = [] { return LocalTime{2026, 12, 14, 15, 24, 40}; };
        h.random = [](int low, int) { return low; };
        h.setTimeOfDay = [this](const WallTime& t) {
            timesSet.push_back(t);
            return ClockAnswer{};
        };
        h.setDate = [](const CivilDate&) { return ClockAnswer{}; };
        h.windowVisible = [] { return true; };
        h.clockHealth = [] {
            ClockHealth c;
            c.networkTime = ClockHealth::NetworkTime::On;
            c.serviceSynchronised = true;
            return c;
        };
        services = std::make_unique<InternetServices>(
            context, transfer, h,
            applyServersText("source4 = ntp " + server.address() + "\n", builtInServers()),
            &exchange);
        services->load();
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
    EXPECT_TRUE(o.timesSet.empty());  // network time keeps the clock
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
        const char* name;
        const char* line;  // the line that says why, after "Unable to ascertain time"
    } rows[] = {
        {LocalSntpServer::Mode::WrongOrigin, "wrong origin", "Answer to another question"},
        {LocalSntpServer::Mode::KissOfDeath, "kiss-o'-death", "Server refused (RATE)"},
        {LocalSntpServer::Mode::LeapAlarm, "leap alarm", "Server not synchronised"},
        {LocalSntpServer::Mode::Short, "short packet", "Answer too short"},
        {LocalSntpServer::Mode::Garbage, "garbage", "Not a time server's answer"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OverUdp o;
        o.server.mode = r.mode;
        o.run_();
        EXPECT_TRUE(o.timesSet.empty());
        EXPECT_EQ(o.services->view().stat,
                  (Lines{"Seeking connection...", "Time source ATS74", "Unable to ascertain time",
                         r.line, "TS74 time source failed."}));
        EXPECT_EQ(o.run.autoSetStatus, 5);
    }
}

}  // namespace
}  // namespace zarv

// AutoSet with an ntp time source: the reading enters the rules a date line goes
// through, the offset is kept to the millisecond, network time is left to keep the clock
// where it does, and an answer that is not believed never sets the clock.
#include <gtest/gtest.h>

#include <memory>

#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/internet_services.h"
#include "timesync/scripted_ntp.h"
#include "timesync/scripted_transfer.h"
#include "timesync/sntp_packet.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;

constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kMs = 1000000;
// 2026-12-14 15:24:40 UTC by this computer's clock, when the question leaves.
constexpr std::int64_t kSent = 1797261880;

std::uint64_t cookieOf(const std::string& request) {
    std::uint64_t v = 0;
    for (std::size_t i = 40; i < 48; ++i)
        v = (v << 8) | static_cast<unsigned char>(request[i]);
    return v;
}

struct Harness : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    ScriptedNtp ntp;
    ClockHealth health;
    LocalTime now{2026, 12, 14, 15, 24, 40};
    std::vector<WallTime> timesSet;
    std::vector<CivilDate> datesSet;
    std::unique_ptr<InternetServices> services;

    explicit Harness(const std::string& serversText = "source4 = ntp ntp.example.org\n") {
        run.appFolder = folder.path() + "/";
        settings.updateServerChoice = 1;
        settings.lastTimeSource = 4;
        InternetHooks h;
        h.now = [this] { return now; };
        h.random = [](int low, int high) { return high == 0xFFFF ? 0xBEEF : low; };
        h.setTimeOfDay = [this](const WallTime& t) {
            timesSet.push_back(t);
            return ClockAnswer{};
        };
        h.setDate = [this](const CivilDate& d) {
            datesSet.push_back(d);
            return ClockAnswer{};
        };
        h.showPreferences = [] {};
        h.clearTopmost = [] {};
        h.message = [](const std::string&) {};
        h.windowVisible = [] { return true; };
        h.closeWindow = [] {};
        h.showNewsletter = [](const Newsletter&) {};
        h.markHidden = [](const std::string&) {};
        h.clockHealth = [this] { return health; };
        services = std::make_unique<InternetServices>(
            context, transfer, h, applyServersText(serversText, builtInServers()), &ntp);
        services->load();
    }

    // The server's clock runs `skewNs` ahead of this one; the answer takes 21 ms there
    // and back, 10 ms each way and 1 ms inside the server.
    void serverSkewed(std::int64_t skewNs) {
        ntp.answer = [skewNs](const std::string& request) {
            const std::int64_t sent = kSent * kSecond;
            const std::int64_t arrived = sent + 10 * kMs + skewNs;  // server clock
            SntpAnswer a;
            a.origin = cookieOf(request);
            a.receive = SntpAnswer::stamp(arrived / kSecond, arrived % kSecond);
            const std::int64_t left = arrived + kMs;
            a.transmit = SntpAnswer::stamp(left / kSecond, left % kSecond);
            return NtpExchangeResult{true, a.bytes(), sent, sent + 21 * kMs, {}};
        };
    }
    const Lines& stat() const { return services->view().stat; }
};

ClockHealth keptByNetworkTime() {
    ClockHealth h;
    h.networkTime = ClockHealth::NetworkTime::On;
    h.serviceSynchronised = true;
    return h;
}

TEST(NtpAutoSet, TheQuestionGoesToTheNamedServerWithARandomCookie) {
    Harness h("source4 = ntp 127.0.0.1:1123\n");
    h.serverSkewed(0);
    h.services->runAutoSet();
    ASSERT_EQ(h.ntp.asked.size(), 1u);
    EXPECT_EQ(h.ntp.asked[0].host, "127.0.0.1");
    EXPECT_EQ(h.ntp.asked[0].port, 1123);
    EXPECT_EQ(h.ntp.asked[0].timeoutMs, kNtpTimeoutMs);
    EXPECT_EQ(cookieOf(h.ntp.asked[0].request), 0xBEEFBEEFBEEFBEEFull);
    EXPECT_TRUE(h.transfer.asked.empty() ||
                h.transfer.asked[0].request.address.find("flash2.txt") != std::string::npos);
}

TEST(NtpAutoSet, WithNetworkTimeOffTheClockIsSetAndTheOffsetKeptToTheMs) {
    Harness h;
    // Skew 2.4805 s: the server's time on arrival is 15:24:42.5015, nearest 15:24:43.
    h.serverSkewed(2480500LL * 1000);
    h.services->runAutoSet();
    EXPECT_EQ(h.timesSet, (std::vector<WallTime>{{15, 24, 43}}));
    EXPECT_EQ(h.datesSet, (std::vector<CivilDate>{{2026, 12, 14}}));  // slot 4, UTC
    EXPECT_EQ(h.stat(), (Lines{"Current time found.", "Your system time was 15:24:40 (local)",
                               "System time now set at 15:24:43 (local)", "Date confirmed",
                               "TIME SET COMPLETE."}));
    EXPECT_EQ(h.services->view().offsetLine, "Your clock was 2.481 s behind ntp.example.org");
    EXPECT_EQ(h.run.autoSetStatus, 4);
    EXPECT_FALSE(h.run.autoSetCheckedOnly);
}

TEST(NtpAutoSet, WithNetworkTimeKeepingTheClockItIsMeasuredNotSet) {
    struct Row {
        const char* name;
        std::int64_t skewNs;
        Lines lines;
        const char* offsetLine;
        const char* amount;
    } rows[] = {
        {"42 ms ahead",
         -42 * kMs,
         {"Current time found.", "Your clock is 0.042 s ahead", "of ntp.example.org.",
          "Network time keeps it right,", "so it was not set.", "TIME CHECKED."},
         "Your clock is 0.042 s ahead of ntp.example.org",
         "0.042 s ahead"},
        {"exactly right",
         0,
         {"Current time found.", "Your clock is right to the ms", "by ntp.example.org.",
          "Network time keeps it right,", "so it was not set.", "TIME CHECKED."},
         "Your clock is right to the ms by ntp.example.org",
         "right to the ms"},
        {"a second behind is still right enough",
         1000 * kMs,
         {"Current time found.", "Your clock is 1.000 s behind", "ntp.example.org.",
          "Network time keeps it right,", "so it was not set.", "TIME CHECKED."},
         "Your clock is 1.000 s behind ntp.example.org",
         "1.000 s behind"},
        {"more than a second behind",
         1002 * kMs,
         {"Current time found.", "Your clock is 1.002 s behind", "ntp.example.org.",
          "More than a second out:", "turn network time off, then", "click Retry to set it here.",
          "TIME CHECKED."},
         "Your clock is 1.002 s behind ntp.example.org",
         "1.002 s behind"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.health = keptByNetworkTime();
        h.serverSkewed(r.skewNs);
        h.services->runAutoSet();
        EXPECT_TRUE(h.timesSet.empty());
        EXPECT_TRUE(h.datesSet.empty());
        EXPECT_EQ(h.stat(), r.lines);
        EXPECT_EQ(h.services->view().offsetLine, r.offsetLine);
        EXPECT_EQ(h.run.autoSetStatus, 4);
        EXPECT_TRUE(h.run.autoSetCheckedOnly);
        EXPECT_EQ(h.run.autoSetOffset, r.amount);
        EXPECT_EQ(h.services->view().indicatorCell, kSmileCell);
    }
}

TEST(NtpAutoSet, NetworkTimeOnButNotSynchronisedSetsAsBefore) {
    Harness h;
    h.health.networkTime = ClockHealth::NetworkTime::On;
    h.health.serviceSynchronised = false;
    h.serverSkewed(0);
    h.services->runAutoSet();
    EXPECT_EQ(h.timesSet.size(), 1u);
    EXPECT_FALSE(h.run.autoSetCheckedOnly);
}

TEST(NtpAutoSet, AnswersNotBelievedNeverSetTheClock) {
    struct Row {
        const char* name;
        std::function<void(SntpAnswer&)> change;
        const char* why;
    } rows[] = {
        {"another origin", [](SntpAnswer& a) { a.origin ^= 1; }, "Answer to another question"},
        {"kiss-o'-death",
         [](SntpAnswer& a) {
             a.stratum = 0;
             a.referenceId = "DENY";
         },
         "Server refused (DENY)"},
        {"leap alarm", [](SntpAnswer& a) { a.leap = 3; }, "Server not synchronised"},
        {"short", nullptr, "Answer too short"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.ntp.answer = [&r](const std::string& request) {
            SntpAnswer a;
            a.origin = cookieOf(request);
            a.receive = a.transmit = SntpAnswer::stamp(kSent);
            std::string bytes;
            if (r.change) {
                r.change(a);
                bytes = a.bytes();
            } else {
                bytes = a.bytes().substr(0, 40);
            }
            return NtpExchangeResult{true, bytes, kSent * kSecond, kSent * kSecond, {}};
        };
        h.services->runAutoSet();
        EXPECT_TRUE(h.timesSet.empty());
        EXPECT_EQ(h.stat(), (Lines{"Seeking connection...", "Time source ATS74",
                                   "Unable to ascertain time", r.why, "TS74 time source failed."}));
        EXPECT_EQ(h.run.autoSetStatus, 5);
        EXPECT_EQ(h.settings.lastTimeSource, 5);
        EXPECT_EQ(h.services->view().indicatorCell, kSadCell);
    }
}

TEST(NtpAutoSet, NoAnswerIsTheFailurePath) {
    Harness h;  // the scripted server never answers
    h.services->runAutoSet();
    EXPECT_TRUE(h.timesSet.empty());
    EXPECT_EQ(h.stat(),
              (Lines{"Trying again...", "Wait 10 seconds before", "clicking Retry button."}));
    EXPECT_EQ(h.run.autoSetStatus, 5);
    EXPECT_EQ(h.settings.lastTimeSource, 5);
}

TEST(NtpAutoSet, APlaceholderSourceSaysHowToNameOne) {
    Harness h("");  // no servers.txt: the built-in placeholders
    h.services->runAutoSet();
    EXPECT_TRUE(h.ntp.asked.empty());
    EXPECT_EQ(h.stat(), (Lines{"Trying again...", "Wait 10 seconds before",
                               "clicking Retry button.", "No time source is named:",
                               "name one in servers.txt", "(help: Internet Connection)."}));
}

TEST(NtpAutoSet, ADateSourceIsMeasuredToTheSecond) {
    Harness h("source4 = time.example.org\n");
    h.health = keptByNetworkTime();
    h.transfer.answer("time.example.org/cgi-bin/date", "Mon Dec 14 15:24:43 UTC 2026\n");
    h.services->runAutoSet();
    EXPECT_TRUE(h.timesSet.empty());
    EXPECT_EQ(h.services->view().offsetLine, "Your clock is about 3 s behind time.example.org");
    EXPECT_EQ(h.stat()[1], "Your clock is about 3 s behind");
    EXPECT_EQ(h.stat()[3], "More than a second out:");
}

}  // namespace
}  // namespace zarv

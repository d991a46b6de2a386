// AutoSet with an ntp time source: up to four questions, the answer with the least delay
// kept, the clock stepped by its offset to the nanosecond, network time left to keep the
// clock where any signal says it does, and an answer that is not believed never sets the
// clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "support/simulated_clock.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/internet_services.h"
#include "timesync/scripted_ntp.h"
#include "timesync/scripted_transfer.h"
#include "timesync/sntp_packet.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;

// Times, skews and steps in these tests are counted in nanoseconds, so a value in milliseconds is
// written as a multiple of kMs.
constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kMs = 1000000;
// 2026-12-14 15:24:40 UTC by this computer's clock, when the question leaves.
constexpr std::int64_t kSent = 1797261880;

// Reads bytes 40 to 47, the transmit timestamp of an SNTP packet, most significant byte first. A
// server returns this field as the origin of its answer, which is how an answer is matched to its
// question. The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over
// the bytes already gathered. The request must hold at least 48 bytes.
std::uint64_t cookieOf(const std::string& request) {
    std::uint64_t v = 0;
    for (std::size_t i = 40; i < 48; ++i)
        v = (v << 8) | static_cast<unsigned char>(request[i]);
    return v;
}

// One AutoSet setup with simulated time, network and folder. A test may change health, settings or
// the scripted answers after construction, as long as it does so before runAutoSet().
struct Harness : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    ScriptedNtp ntp;
    ClockHealth health;
    // The same instant as kSent, written as local time in a UTC zone; the two must be changed
    // together.
    LocalTime now{2026, 12, 14, 15, 24, 40};
    SimulatedClock clock;  // at kSent, its zone UTC
    // Last member, so it is destroyed before the clock, the transfer and the hooks' targets that
    // it works with.
    std::unique_ptr<InternetServices> services;

    explicit Harness(const std::string& serversText = "source4 = ntp ntp.example.org\n",
                     const std::vector<std::string>& systemHosts = {}) {
        run.appFolder = folder.path() + "/";
        settings.updateServerChoice = 1;
        // Runs start at slot 4, which is why most server texts here name source4, and why a failed
        // run is seen to move on to 5.
        settings.lastTimeSource = 4;
        clock.utcNs = kSent * kSecond;
        InternetHooks h;
        h.now = [this] { return now; };
        // Makes the random draws predictable: a draw up to 0xFFFF gives 0xBEEF, and other draws
        // give the low end of their range.
        h.random = [](int low, int high) { return high == 0xFFFF ? 0xBEEF : low; };
        clock.wireMonotonic(h);
        h.showPreferences = [] {};
        h.clearTopmost = [] {};
        h.message = [](const std::string&) {};
        h.windowVisible = [] { return true; };
        h.closeWindow = [] {};
        h.showNewsletter = [](const Newsletter&) {};
        h.markHidden = [](const std::string&) {};
        // Reads the member at the time of the call, so a test can still set health once the
        // harness is built.
        h.clockHealth = [this] { return health; };
        // The source list is built in layers: the built-in servers, then the lines of servers.txt
        // over them, then the hosts the system itself uses.
        services = std::make_unique<InternetServices>(
            context, transfer, h,
            withSystemSources(applyServersText(serversText, builtInServers()), systemHosts), &ntp);
        services->load();
    }

    // The server's clock runs `skewNs` ahead of this one; the answer takes 21 ms there
    // and back, 10 ms each way and 1 ms inside the server.
    void serverSkewed(std::int64_t skewNs) {
        // Captures the skew by value, because the function is called long after serverSkewed() has
        // returned. With skew s the four times are 0, 10 + s, 11 + s and 21 ms, so the offset is
        // ((10 + s) + (11 + s - 21)) / 2 = s and the delay 21 - 1 = 20 ms.
        ntp.answer = [skewNs](const std::string& request) {
            const std::int64_t sent = kSent * kSecond;
            const std::int64_t arrived = sent + 10 * kMs + skewNs;  // server clock
            SntpAnswer a;
            a.origin = cookieOf(request);
            a.receive = SntpAnswer::stamp(arrived / kSecond, arrived % kSecond);
            const std::int64_t left = arrived + kMs;
            a.transmit = SntpAnswer::stamp(left / kSecond, left % kSecond);
            // A successful exchange: the reply's bytes, the local times of sending and receiving,
            // and no error text.
            return NtpExchangeResult{true, a.bytes(), sent, sent + 21 * kMs, {}};
        };
    }
    const Lines& stat() const { return services->view().stat; }
};

// Gives a marker for a line that is not there, so a status that is too short fails the comparison
// instead of being read past its end.
std::string nthOf(const Lines& lines, std::size_t i) {
    return i < lines.size() ? lines[i] : "(none)";
}
std::string lastOf(const Lines& lines) {
    return lines.empty() ? "(none)" : lines.back();
}

// The plainest case of a clock that is looked after: the service's switch is on and it reports
// itself synchronised.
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
    ASSERT_EQ(h.ntp.asked.size(), static_cast<std::size_t>(kNtpQueries));
    EXPECT_EQ(h.ntp.asked[0].host, "127.0.0.1");
    EXPECT_EQ(h.ntp.asked[0].port, 1123);
    EXPECT_EQ(h.ntp.asked[0].timeoutMs, kNtpTimeoutMs);
    // The 64-bit cookie is put together from four 16-bit draws, each of them 0xBEEF here.
    EXPECT_EQ(cookieOf(h.ntp.asked[0].request), 0xBEEFBEEFBEEFBEEFull);
    // The time must not be sought over the ordinary transfer as well; if that was used at all, its
    // first request is for flash2.txt.
    EXPECT_TRUE(h.transfer.asked.empty() ||
                h.transfer.asked[0].request.address.find("flash2.txt") != std::string::npos);
}

TEST(NtpAutoSet, WithNetworkTimeOffTheClockIsSetAndTheOffsetKeptToTheMs) {
    Harness h;
    // Skew 2.4805 s: the server's time on arrival is 15:24:42.5015, nearest 15:24:43.
    h.serverSkewed(2480500LL * 1000);
    h.services->runAutoSet();
    // The step is the full 2.4805 s, not a whole number of seconds. The status shows 15:24:42
    // because 40 + 2.4805 = 42.4805 is cut to the second, and the offset line rounds to 2.481.
    EXPECT_EQ(h.clock.steps, (std::vector<std::int64_t>{2480500LL * 1000}));
    EXPECT_EQ(h.stat(), (Lines{"Current time found.", "Your system time was 15:24:40 (local)",
                               "System time now set at 15:24:42 (local)", "Date confirmed",
                               "TIME SET COMPLETE."}));
    EXPECT_EQ(h.services->view().offsetLine, "Your clock was 2.481 s behind ntp.example.org");
    // A run that sets the clock and one that merely checks it both end with status 4, and failures
    // with 5; autoSetCheckedOnly tells the first two apart.
    EXPECT_EQ(h.run.autoSetStatus, 4);
    EXPECT_FALSE(h.run.autoSetCheckedOnly);
}

// A negative skew puts the server behind, so this computer is ahead. The rows sit close to the
// limit: 1.000 s still counts as right, while 1.002 s brings the advice to turn network time off.
// Even then the clock is not touched.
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
        // A fresh harness for each row, so steps and status lines from one row cannot leak into
        // the next.
        Harness h;
        h.health = keptByNetworkTime();
        h.serverSkewed(r.skewNs);
        h.services->runAutoSet();
        EXPECT_TRUE(h.clock.steps.empty());
        EXPECT_EQ(h.stat(), r.lines);
        EXPECT_EQ(h.services->view().offsetLine, r.offsetLine);
        EXPECT_EQ(h.run.autoSetStatus, 4);
        EXPECT_TRUE(h.run.autoSetCheckedOnly);
        // Holds the amount alone, without the server's name that the offset line adds.
        EXPECT_EQ(h.run.autoSetOffset, r.amount);
        EXPECT_EQ(h.services->view().indicatorCell, kSmileCell);
    }
}

// One sign is enough to leave the clock alone, even when another speaks against it: a service that
// reports itself synchronised wins over its own switch being off. The clock is stepped in the two
// rows where no sign is positive.
TEST(NtpAutoSet, AnySignalOfNetworkTimeLeavesTheClockAlone) {
    struct Row {
        const char* name;
        std::function<void(ClockHealth&)> signal;
        bool set;
    } rows[] = {
        {"no signal at all", [](ClockHealth&) {}, true},
        {"the service's switch off, kernel unsynchronised",
         [](ClockHealth& h) {
             h.networkTime = ClockHealth::NetworkTime::Off;
             h.serviceSynchronised = false;
             // The kernel was asked, but kernelSynchronised is left as it was, so this row stands
             // for a kernel that gives no sign of synchronisation.
             h.kernelRead = true;
         },
         true},
        {"the switch on, not synchronised yet",
         [](ClockHealth& h) {
             h.networkTime = ClockHealth::NetworkTime::On;
             // The switch alone decides here: network time that is on but has not yet synchronised
             // already rules out a step.
             h.serviceSynchronised = false;
         },
         false},
        {"the service says synchronised, its switch off",
         [](ClockHealth& h) {
             h.networkTime = ClockHealth::NetworkTime::Off;
             h.serviceSynchronised = true;
         },
         false},
        {"timesyncd running", [](ClockHealth& h) { h.timesyncRunning = true; }, false},
        {"no time service, the kernel synchronised",
         [](ClockHealth& h) {
             h.kernelRead = true;
             h.kernelSynchronised = true;
         },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        r.signal(h.health);
        h.serverSkewed(0);
        h.services->runAutoSet();
        EXPECT_EQ(h.clock.steps.size(), r.set ? 1u : 0u);
        EXPECT_EQ(h.run.autoSetCheckedOnly, !r.set);
        EXPECT_EQ(lastOf(h.stat()), r.set ? "TIME SET COMPLETE." : "TIME CHECKED.");
    }
}

// The third answer has the shortest round trip, 2 ms, and is the one whose offset is exactly
// 3600.400 s. The others are wrong by 1 to 9 ms, so taking the first, the last or an average would
// show.
TEST(NtpAutoSet, OfFourAnswersTheOneWithLeastDelayIsKept) {
    // Each answer: the round trip and the offset it measures.
    const std::pair<std::int64_t, std::int64_t> answers[] = {
        {40 * kMs, 3600400 * kMs + 9 * kMs},
        {12 * kMs, 3600400 * kMs + 1 * kMs},
        {2 * kMs, 3600400 * kMs},
        {30 * kMs, 3600400 * kMs - 7 * kMs},
    };
    Harness h;
    std::size_t next = 0;
    h.ntp.answer = [&](const std::string& request) {
        // The modulo keeps the index inside the table should more than four questions be asked;
        // the count itself is checked below.
        const auto [delay, offset] = answers[next++ % 4];
        const std::int64_t sent = kSent * kSecond;
        // Receive and transmit are the same instant, so the reckoning gives back the row:
        // ((delay/2 + offset) + (delay/2 + offset - delay)) / 2 = offset, with the whole delay as
        // round trip.
        const std::int64_t arrived = sent + delay / 2 + offset;  // by the server's clock
        SntpAnswer a;
        a.origin = cookieOf(request);
        a.receive = a.transmit = SntpAnswer::stamp(arrived / kSecond, arrived % kSecond);
        return NtpExchangeResult{true, a.bytes(), sent, sent + delay, {}};
    };
    h.services->runAutoSet();
    EXPECT_EQ(h.ntp.asked.size(), 4u);
    ASSERT_EQ(h.clock.steps.size(), 1u);
    // NTP fractions count in 1/2^32 s, about 0.23 ns, so going to a stamp and back can round. Two
    // nanoseconds allow for that and are far below the 1 ms that separates the next best answer.
    EXPECT_LE(std::llabs(h.clock.steps[0] - 3600400 * kMs), 2);
    EXPECT_EQ(h.services->view().offsetLine, "Your clock was 3600.400 s behind ntp.example.org");
}

TEST(NtpAutoSet, ALeapWarningIsShown) {
    for (int leap : {1, 2}) {
        SCOPED_TRACE(leap);
        Harness h;
        h.serverSkewed(0);
        // A copy, taken before the member is replaced; the new function calls the old one through
        // it and would otherwise call itself.
        const auto answer = h.ntp.answer;
        h.ntp.answer = [answer, leap](const std::string& request) {
            NtpExchangeResult r = answer(request);
            // The leap indicator is the top two bits of the first byte, and 0x3F keeps the version
            // and mode below them. With a first byte of 0x24, leap 1 gives 0x64 and leap 2 gives
            // 0xA4.
            r.reply[0] = static_cast<char>((leap << 6) | (r.reply[0] & 0x3F));
            return r;
        };
        h.services->runAutoSet();
        // Unlike the alarm value 3, a warning of 1 or 2 does not stop the clock from being set.
        EXPECT_EQ(h.clock.steps.size(), 1u);
        EXPECT_EQ(nthOf(h.stat(), 4),
                  leap == 1 ? "Leap second due (inserted)" : "Leap second due (deleted)");
    }
}

TEST(NtpAutoSet, AnswersNotBelievedNeverSetTheClock) {
    // Each row spoils one thing in an otherwise good answer and gives the reason the user must
    // read. Root dispersion is in units of 1/65536 s, so 10 << 16 means 10 s. A row without a
    // change function stands for an answer cut short.
    struct Row {
        const char* name;
        std::function<void(SntpAnswer&)> change;
        const char* why;
        std::size_t questions;  // a server that says go away is not asked again
    } rows[] = {
        {"another origin", [](SntpAnswer& a) { a.origin ^= 1; },
         "ntp.example.org: Answer to another question", 4},
        {"kiss-o'-death",
         [](SntpAnswer& a) {
             // Stratum 0 marks a kiss-o'-death, and the reference id then carries its code, which
             // reappears in the reason shown.
             a.stratum = 0;
             a.referenceId = "DENY";
         },
         "ntp.example.org: Server refused (DENY)", 1},
        {"leap alarm", [](SntpAnswer& a) { a.leap = 3; },
         "ntp.example.org: Server not synchronised", 4},
        {"short", nullptr, "ntp.example.org: Answer too short", 4},
        {"sent 10 s before received",
         [](SntpAnswer& a) { a.transmit = SntpAnswer::stamp(kSent - 10); },
         "ntp.example.org: Answer sent before received", 4},
        {"root distance of 10 s", [](SntpAnswer& a) { a.rootDispersion = 10 << 16; },
         "ntp.example.org: Server too far from UTC", 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.ntp.answer = [&r](const std::string& request) {
            SntpAnswer a;
            a.origin = cookieOf(request);
            // All times equal, giving no offset and no delay, so that the row's change is the sole
            // reason to reject the answer.
            a.receive = a.transmit = SntpAnswer::stamp(kSent);
            std::string bytes;
            if (r.change) {
                r.change(a);
                bytes = a.bytes();
            } else {
                // Cuts the 48-byte packet before its transmit timestamp, which starts at byte 40.
                bytes = a.bytes().substr(0, 40);
            }
            return NtpExchangeResult{true, bytes, kSent * kSecond, kSent * kSecond, {}};
        };
        h.services->runAutoSet();
        EXPECT_TRUE(h.clock.steps.empty());
        EXPECT_EQ(h.ntp.asked.size(), r.questions);
        EXPECT_EQ(h.stat(), (Lines{"Seeking connection...", "Time source ATS74",
                                   "Unable to ascertain time", r.why, "TS74 time source failed."}));
        EXPECT_EQ(h.run.autoSetStatus, 5);
        // A failed run moves the remembered source on from slot 4 to 5.
        EXPECT_EQ(h.settings.lastTimeSource, 5);
        EXPECT_EQ(h.services->view().indicatorCell, kSadCell);
    }
}

TEST(NtpAutoSet, NoAnswerIsTheFailurePath) {
    Harness h;  // the scripted server never answers
    h.services->runAutoSet();
    EXPECT_TRUE(h.clock.steps.empty());
    EXPECT_EQ(h.stat(), (Lines{"ntp.example.org: no answer within the timeout",
                               "Wait 10 seconds before", "clicking Retry button."}));
    EXPECT_EQ(h.run.autoSetStatus, 5);
    EXPECT_EQ(h.settings.lastTimeSource, 5);
}

TEST(NtpAutoSet, APlaceholderSourceSaysHowToNameOne) {
    Harness h("");  // no servers.txt: the built-in placeholders
    h.services->runAutoSet();
    // The built-in placeholders are not ntp sources: the refusal comes through the ordinary
    // transfer, and the status then explains how to name a server.
    EXPECT_TRUE(h.ntp.asked.empty());
    EXPECT_EQ(h.stat(), (Lines{"time4.zarv.example: connection refused", "No time source is named:",
                               "name one in servers.txt", "(help: Internet Connection).",
                               "Wait 10 seconds before", "clicking Retry button."}));
}

TEST(NtpAutoSet, TheComputersServersAreAskedInTurnUntilOneAnswers) {
    // The time service talks to dead.example.net now; it does not answer, the next one
    // refuses, the third answers.
    Harness h("", {"dead.example.net", "kiss.example.net", "good.example.net:1123"});
    // Answers by the host asked.
    const auto script = [](ScriptedNtp& ntp) {
        // Takes the host from the last recorded question, which relies on ScriptedNtp recording a
        // question before it calls answer. The function keeps a reference to that ntp, so each
        // harness needs its own copy made from its own member.
        return [&ntp](const std::string& request) {
            const std::string host = ntp.asked.back().host;
            SntpAnswer a;
            a.origin = cookieOf(request);
            if (host == "dead.example.net")
                return NtpExchangeResult{false, {}, 0, 0, "no answer in 5 s"};
            if (host == "kiss.example.net") {
                a.stratum = 0;
                a.referenceId = "RATE";
                return NtpExchangeResult{true, a.bytes(), kSent * kSecond, kSent * kSecond, {}};
            }
            // Arrival 3.010 s after sending and a return at 0.020 s give an offset of (3.010 +
            // 2.990) / 2 = 3 s.
            a.receive = a.transmit = SntpAnswer::stamp(kSent + 3, 10 * kMs);
            return NtpExchangeResult{
                true, a.bytes(), kSent * kSecond, kSent * kSecond + 20 * kMs, {}};
        };
    };
    h.ntp.answer = script(h.ntp);
    h.settings.lastTimeSource = 8;  // whichever slot: each asks the same servers in order
    h.settings.timeServerList = "ZYDEHRWX1467890";  // the maker's code leaves them on
    h.services->runAutoSet();
    std::vector<std::string> hosts;
    for (const auto& a : h.ntp.asked)
        hosts.push_back(a.host + ":" + std::to_string(a.port));
    // A host that is silent or refuses is left after one question, while the first good one gets
    // the full four. Names without a port are asked on 123.
    EXPECT_EQ(hosts, (std::vector<std::string>{"dead.example.net:123", "kiss.example.net:123",
                                               "good.example.net:1123", "good.example.net:1123",
                                               "good.example.net:1123", "good.example.net:1123"}));
    ASSERT_EQ(h.clock.steps.size(), 1u);
    EXPECT_EQ(lastOf(h.stat()), "TIME SET COMPLETE.");

    // None answers: each is named with its reason.
    Harness none("", {"dead.example.net", "kiss.example.net"});
    none.ntp.answer = script(none.ntp);
    none.services->runAutoSet();
    // With no further host to try, the status gives each server's own reason, the silence of the
    // first and the refusal code of the second.
    EXPECT_EQ(none.stat(),
              (Lines{"Seeking connection...", "Time source ATS74",
                     "dead.example.net: no answer in 5 s", "Unable to ascertain time",
                     "kiss.example.net: Server refused (RATE)", "TS74 time source failed."}));
    EXPECT_TRUE(none.clock.steps.empty());
}

// Three codes with six starting slots make 18 runs. The slots include ones that servers.txt does
// not name, so a run has to find its way to slot 4 or 5 by itself.
TEST(NtpAutoSet, OnlySlotsThatNameASourceAreAsked) {
    // servers.txt names only source4 and source5: no run ends at a placeholder.
    // The maker's availability code, switching off none, slots 4 and 5, or every slot,
    // does not keep them from being asked.
    for (const char* code : {"", "ZYDE", "ZYDEHRWX1467890"})
        for (int last : {4, 5, 8, 18, 33, 34}) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(last));
            Harness h("source4 = ntp a.example.org\nsource5 = ntp b.example.org\n");
            h.settings.lastTimeSource = static_cast<std::int16_t>(last);
            h.settings.timeServerList = code;
            h.serverSkewed(0);
            h.services->runAutoSet();
            ASSERT_FALSE(h.ntp.asked.empty());
            EXPECT_TRUE(h.transfer.asked.empty() || h.transfer.asked[0].request.address.find(
                                                        "flash2.txt") != std::string::npos);
            const std::string host = h.ntp.asked[0].host;
            // Either host will do, since the test is about staying within the named sources and
            // not about which comes first.
            EXPECT_TRUE(host == "a.example.org" || host == "b.example.org") << host;
        }
}

// Port 0 and a URL are both refused as ntp addresses. As neither line yields a source, the run
// meets the placeholder of slot 4, and the status lists the lines by number so that the user can
// mend them.
TEST(NtpAutoSet, LinesOfServersTxtNotUsedAreNamedInTheStatus) {
    Harness h("source4 = ntp 127.0.0.1:0\nsource5 = ntp http://a.example.org/\n");
    h.services->runAutoSet();  // the placeholders fail
    EXPECT_EQ(h.stat(), (Lines{"time4.zarv.example: connection refused",
                               "servers.txt line 1:", "ntp needs host[:port]",
                               "servers.txt line 2:", "ntp needs host[:port]",
                               "No usable time source:", "mend servers.txt as above.",
                               "Wait 10 seconds before", "clicking Retry button."}));
}

TEST(NtpAutoSet, ADateSourceIsMeasuredToTheSecond) {
    Harness h("source4 = time.example.org\n");
    h.health = keptByNetworkTime();
    // A source without the ntp word is read over the ordinary transfer, as a line of date text
    // that goes no finer than a second.
    h.transfer.answer("time.example.org/cgi-bin/date", "Mon Dec 14 15:24:43 UTC 2026\n");
    h.services->runAutoSet();
    EXPECT_TRUE(h.clock.steps.empty());
    // 15:24:43 stands for 15:24:43.5, against 15:24:40.000 here.
    EXPECT_EQ(h.services->view().offsetLine, "Your clock is about 4 s behind time.example.org");
    EXPECT_EQ(nthOf(h.stat(), 1), "Your clock is about 4 s behind");
    // 3.5 s is past the one-second limit, so the advice appears here just as it does for an ntp
    // source, and still no step is made.
    EXPECT_EQ(nthOf(h.stat(), 3), "More than a second out:");
}

}  // namespace
}  // namespace zarv

/*
 * Checks the client side of SNTP without a network: building a request, reading a server address,
 * converting between NTP and Unix time, and judging an answer. Answers are built by filling in the
 * fields of an SntpAnswer and turning it into a packet with bytes(). readSntpReply weighs that
 * packet against the request's cookie and the local times of sending and receiving. The resulting
 * SntpReading holds either a failure, which sntpFailureText puts into words, or the measured
 * values. The moments are fixed numbers, so no result depends on the computer's own clock.
 */
#include "timesync/sntp.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "timesync/sntp_packet.h"

namespace zarv {
namespace {

// Unix times are counted in nanoseconds here, so a second is 10^9 of them.
constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kMs = 1000000;
// Eight different bytes, so that a swapped or dropped byte in the packet cannot go unnoticed.
constexpr std::uint64_t kCookie = 0x0123456789ABCDEFull;

TEST(Sntp, RequestIsAVersion4ClientPacketCarryingTheCookie) {
    const std::string p = sntpRequest(kCookie);
    ASSERT_EQ(p.size(), 48u);
    // 0x23 is 00 100 011 in binary, the three fields from the top bit down.
    EXPECT_EQ(static_cast<unsigned char>(p[0]), 0x23);  // LI 0, VN 4, mode 3
    // Bytes 1 to 39 stay zero. The cookie takes the place of the transmit time in bytes 40 to 47,
    // which a server copies into the origin field of its answer, and that is how the answer is
    // matched to the question.
    for (std::size_t i = 1; i < 40; ++i)
        EXPECT_EQ(p[i], '\0') << i;
    // The bytes stand with the highest first, in network order. None of them is zero, so building
    // the string from a literal keeps all eight.
    const std::string cookie = "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
    EXPECT_EQ(p.substr(40), cookie);
}

// The port is 123 unless one is given, and must lie between 1 and 65535. A colon with nothing
// after it is refused rather than read as the default, and so are an empty host and a URL. Text
// with several colons and no brackets is an IPv6 address as a whole.
TEST(Sntp, AddressesWithAndWithoutPorts) {
    struct Row {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } rows[] = {
        {"pool.ntp.org", true, "pool.ntp.org", 123},
        {"127.0.0.1:1123", true, "127.0.0.1", 1123},
        {"[::1]:5000", true, "::1", 5000},
        {"[::1]", true, "::1", 123},
        {"fe80::1", true, "fe80::1", 123},  // IPv6 without brackets: no port
        {"host:65535", true, "host", 65535},
        {"host:65536", false, "", 0},
        {"host:0", false, "", 0},
        {"host:", false, "", 0},
        {":123", false, "", 0},
        {"", false, "", 0},
        {"[::1", false, "", 0},
        {"[::1]x", false, "", 0},
        {"http://host", false, "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const auto a = readNtpAddress(r.text);
        // Stops the test on a mismatch, so the host and port below are read only from an address
        // that exists.
        ASSERT_EQ(a.has_value(), r.ok);
        if (r.ok) {
            EXPECT_EQ(a->host, r.host);
            EXPECT_EQ(a->port, r.port);
        }
    }
}

TEST(Sntp, DateLinesOfWorkedMoments) {
    // Each checked with `date -u -d @SECONDS`.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "Thu Jan  1 00:00:00 UTC 1970"},          {-1, "Wed Dec 31 23:59:59 UTC 1969"},
        {951782400, "Tue Feb 29 00:00:00 UTC 2000"},  {1797261882, "Mon Dec 14 15:24:42 UTC 2026"},
        {2085978496, "Thu Feb  7 06:28:16 UTC 2036"},  // NTP's first era ends here
    };
    for (const auto& [seconds, line] : rows)
        EXPECT_EQ(utcDateLine(seconds), line) << seconds;
}

TEST(Sntp, TimestampsAcrossTheEraOf2036) {
    // 2036-02-07 06:28:16 UTC is NTP second 2^32, which wraps to 0.
    const std::int64_t wrap = 2085978496;
    // NTP seconds field 5, with no fraction. Read in the first era it would be five seconds into
    // 1900; the second argument, a local time three seconds after the wrap, makes it wrap + 5
    // instead.
    const std::uint64_t justAfter = std::uint64_t{5} << 32;
    EXPECT_EQ(ntpToUnixNs(justAfter, (wrap + 3) * kSecond), (wrap + 5) * kSecond);
    // 0xFFFFFFFE is two seconds short of 2^32. Although the local time is already past the wrap,
    // the nearest moment with this field lies before it, so the era must come from closeness and
    // not from the era of the local clock.
    const std::uint64_t justBefore = 0xFFFFFFFEull << 32;
    EXPECT_EQ(ntpToUnixNs(justBefore, (wrap + 3) * kSecond), (wrap - 2) * kSecond);
    // A quarter and a half second are exact in a 32-bit binary fraction, so these two comparisons
    // need no tolerance.
    EXPECT_EQ(ntpToUnixNs(SntpAnswer::stamp(1797261882, 250 * kMs), 1797261882 * kSecond),
              1797261882 * kSecond + 250 * kMs);
    EXPECT_EQ(unixNsToNtp(1797261882 * kSecond + 500 * kMs),
              SntpAnswer::stamp(1797261882, 500 * kMs));
}

TEST(Sntp, AGoodAnswerGivesOffsetAndDelay) {
    // Sent at 1000.000 and received at 1000.010 by the local clock; the server received at
    // 1000.150 and answered at 1000.151 by its own. Offset ((0.150) + (0.141)) / 2 =
    // 0.1455 s, delay 0.010 - 0.001 = 0.009 s.
    const std::int64_t base = 1797261000;
    SntpAnswer a;
    a.origin = kCookie;
    a.receive = SntpAnswer::stamp(base, 150 * kMs);
    a.transmit = SntpAnswer::stamp(base, 151 * kMs);
    // The last two arguments are the local times of sending and receiving, here 10 ms apart.
    const SntpReading r =
        readSntpReply(a.bytes(), kCookie, base * kSecond, base * kSecond + 10 * kMs);
    ASSERT_TRUE(r.ok()) << sntpFailureText(r);
    // Within 2 ns: the 32-bit fractions of a second round.
    EXPECT_LE(std::llabs(r.offsetNs - 145500000), 2);
    EXPECT_LE(std::llabs(r.delayNs - 9000000), 2);
    // The server's time at the moment of receiving is the local time plus the offset: 10 + 145.5 =
    // 155.5 ms after base. That equals its transmit time of 151 ms plus half the delay, 4.5 ms.
    EXPECT_LE(std::llabs(r.serverUnixNs - (base * kSecond + 10 * kMs + 145500000)), 2);
}

TEST(Sntp, AnswersThatAreNotBelieved) {
    const std::int64_t base = 1797261000;
    // A believable answer from which the rows below depart. The server holds the request for 1 ms
    // and the answer is taken as received 1 ms after sending, so the round trip is about zero.
    SntpAnswer good;
    good.origin = kCookie;
    good.receive = SntpAnswer::stamp(base, 1 * kMs);
    good.transmit = SntpAnswer::stamp(base, 2 * kMs);
    struct Row {
        const char* name;
        std::string bytes;
        SntpReading::Failure failure;
        std::string text;
    };
    // Changes a copy of the good answer and returns its packet, so a row's failure can come only
    // from what that row changed.
    auto with = [&](auto change) {
        SntpAnswer a = good;
        change(a);
        return a.bytes();
    };
    // The garbage row also fixes the order of the checks. Its first byte 0xA5 is 10 100 101 in
    // binary: version 4 but mode 5, where a server uses 4. Its origin is wrong too, yet NotServer
    // is expected, so the mode is judged before the origin.
    const Row rows[] = {
        {"47 bytes", good.bytes().substr(0, 47), SntpReading::Failure::Short, "Answer too short"},
        {"nothing", "", SntpReading::Failure::Short, "Answer too short"},
        {"a client's packet", with([](SntpAnswer& a) { a.mode = 3; }),
         SntpReading::Failure::NotServer, "Not a time server's answer"},
        {"version 0", with([](SntpAnswer& a) { a.version = 0; }), SntpReading::Failure::NotServer,
         "Not a time server's answer"},
        {"another origin", with([](SntpAnswer& a) { a.origin = kCookie + 1; }),
         SntpReading::Failure::WrongOrigin, "Answer to another question"},
        {"zero origin", with([](SntpAnswer& a) { a.origin = 0; }),
         SntpReading::Failure::WrongOrigin, "Answer to another question"},
        {"kiss-o'-death RATE", with([](SntpAnswer& a) {
             // With stratum 0 the reference id is a four-letter code from the server, not a time
             // source, and the failure text repeats it in brackets.
             a.stratum = 0;
             a.referenceId = "RATE";
         }),
         SntpReading::Failure::KissOfDeath, "Server refused (RATE)"},
        {"leap alarm", with([](SntpAnswer& a) { a.leap = 3; }),
         SntpReading::Failure::Unsynchronised, "Server not synchronised"},
        {"stratum 16", with([](SntpAnswer& a) { a.stratum = 16; }),
         SntpReading::Failure::Unsynchronised, "Server not synchronised"},
        {"no transmit time", with([](SntpAnswer& a) { a.transmit = 0; }),
         SntpReading::Failure::NoTime, "Answer without a time"},
        {"garbage", std::string(48, '\xA5'), SntpReading::Failure::NotServer,
         "Not a time server's answer"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const SntpReading reading =
            readSntpReply(r.bytes, kCookie, base * kSecond, base * kSecond + kMs);
        EXPECT_EQ(reading.failure, r.failure);
        EXPECT_EQ(sntpFailureText(reading), r.text);
    }
    // A leap second warning (1 or 2) is no alarm.
    const SntpReading warned = readSntpReply(with([](SntpAnswer& a) { a.leap = 1; }), kCookie,
                                             base * kSecond, base * kSecond + kMs);
    EXPECT_TRUE(warned.ok());
}

// The round trip is the local time between sending and receiving less the time the server held the
// request. Equal server times and a round trip of exactly zero still pass; 1 ms less 2 ms held
// gives -1 ms and is refused. A transmit time before the receive time is reported as such even
// where the round trip is also over a second, as in the first row.
TEST(Sntp, AnswersThatCannotAllBeTrueAreRefusedOnTheEdge) {
    // Sent at base by the local clock; `received` ms later. The server's receive and
    // transmit times are given in microseconds after base by its own clock.
    const std::int64_t base = 1797261000;
    constexpr std::int64_t kUs = 1000;
    struct Row {
        const char* name;
        std::int64_t serverReceivedUs, serverSentUs, receivedUs;
        // 0x20000 is 2 s. The distance is half the root delay plus the dispersion, 1 + 2 = 3 s,
        // which is still accepted; one more unit, 1/65536 s, is too much. The answer's own 20 ms
        // round trip is not counted in it.
        std::uint32_t rootDelay, rootDispersion;  // 16.16 seconds
        SntpReading::Failure failure;
        const char* text;
    } rows[] = {
        {"transmit 10 s before receive", 10000000, 0, 20000, 0, 0,
         SntpReading::Failure::SentBeforeReceived, "Answer sent before received"},
        {"transmit 2 us before receive", 1002, 1000, 20000, 0, 0,
         SntpReading::Failure::SentBeforeReceived, "Answer sent before received"},
        {"transmit as received", 1000, 1000, 20000, 0, 0, SntpReading::Failure::None, ""},
        {"a round trip of 0.999 s", 1000, 1000, 999000, 0, 0, SntpReading::Failure::None, ""},
        {"a round trip of 1.001 s", 1000, 1000, 1001000, 0, 0,
         SntpReading::Failure::DelayTooLong, "Answer took over 1 s"},
        {"a 3 s return", 1000, 1000, 3000000, 0, 0, SntpReading::Failure::DelayTooLong,
         "Answer took over 1 s"},
        {"the server busier than the round trip", 1000, 3000, 1000, 0, 0,
         SntpReading::Failure::NegativeDelay, "Round trip below zero"},
        {"a round trip of nothing", 1000, 3000, 2000, 0, 0, SntpReading::Failure::None, ""},
        {"root distance 3 s", 1000, 1000, 20000, 0x20000, 0x20000, SntpReading::Failure::None,
         ""},
        {"root distance just over 3 s", 1000, 1000, 20000, 0x20000, 0x20001,
         SntpReading::Failure::TooFarFromSource, "Server too far from UTC"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SntpAnswer a;
        a.origin = kCookie;
        a.receive = SntpAnswer::stamp(base, r.serverReceivedUs * kUs);
        // Whole seconds and the remaining nanoseconds go to stamp() separately.
        a.transmit = SntpAnswer::stamp(base + r.serverSentUs * kUs / kSecond,
                                       r.serverSentUs * kUs % kSecond);
        // Only the 10 s row comes here: 10000000 us is 10^10 ns, which splits into 10 s and 0 ns
        // and replaces the stamp made above.
        if (r.serverReceivedUs * kUs >= kSecond)
            a.receive = SntpAnswer::stamp(base + r.serverReceivedUs * kUs / kSecond,
                                          r.serverReceivedUs * kUs % kSecond);
        a.rootDelay = r.rootDelay;
        a.rootDispersion = r.rootDispersion;
        const SntpReading reading =
            readSntpReply(a.bytes(), kCookie, base * kSecond, base * kSecond + r.receivedUs * kUs);
        EXPECT_EQ(reading.failure, r.failure);
        EXPECT_EQ(sntpFailureText(reading), r.text);
    }
}

// Leap indicator 1 announces an added second and 2 a removed one, read as 1 and -1.
TEST(Sntp, LeapWarningAndPrecisionAreRead) {
    const std::int64_t base = 1797261000;
    struct Row {
        int leap;
        int precision;
        int expectedLeap;
        // 2^-20 s is 953.67 ns and becomes 954; 2^-10 s is 976562.5 ns and becomes 976563. At
        // 2^-31 s, less than half a nanosecond, rounding up keeps the result from being zero.
        std::int64_t precisionNs;  // 2^precision s, rounded up
    } rows[] = {
        {0, -20, 0, 954}, {1, -10, 1, 976563}, {2, 0, -1, kSecond}, {0, -31, 0, 1},
    };
    for (const Row& r : rows) {
        // One number names the row: leap 1 with precision -10 shows as 90.
        SCOPED_TRACE(r.leap * 100 + r.precision);
        SntpAnswer a;
        a.origin = kCookie;
        a.leap = r.leap;
        a.precision = r.precision;
        a.receive = a.transmit = SntpAnswer::stamp(base, kMs);
        const SntpReading reading =
            readSntpReply(a.bytes(), kCookie, base * kSecond, base * kSecond + 2 * kMs);
        ASSERT_TRUE(reading.ok()) << sntpFailureText(reading);
        EXPECT_EQ(reading.leap, r.expectedLeap);
        EXPECT_EQ(reading.precisionNs, r.precisionNs);
    }
}

}  // namespace
}  // namespace zarv

/*
 * Reads a time server's address, builds the question and turns the server's bytes into a clock
 * offset, with nothing sent and no clock read here. The caller gives sntpRequest a cookie and
 * hands the same cookie to readSntpReply, together with the local send and receive times. The
 * answer is checked for form, origin and state before ntpToUnixNs converts its timestamps, and for
 * plausibility once offset and delay are worked out. No state is kept between calls.
 */
#include "timesync/sntp.h"

#include <cstdio>

namespace zarv {
namespace {

constexpr std::size_t kPacketSize = 48;
constexpr std::int64_t kNtpToUnixSeconds = 2208988800;  // 1900-01-01 to 1970-01-01
constexpr std::int64_t kEraSeconds = std::int64_t{1} << 32;
constexpr std::int64_t kNanos = 1000000000;
// Four timestamps rounded to whole nanoseconds may make a round trip of nothing come
// out a few nanoseconds below zero; more than this is an answer that cannot be true.
constexpr std::int64_t kDelayNoiseNs = 1000;

// Offsets of the fields in the packet, bytes.
constexpr std::size_t kRootDelay = 4;
constexpr std::size_t kRootDispersion = 8;
constexpr std::size_t kReferenceId = 12;
constexpr std::size_t kOriginTimestamp = 24;
constexpr std::size_t kReceiveTimestamp = 32;
constexpr std::size_t kTransmitTimestamp = 40;

// Big-endian, the first byte the highest. The cast keeps a byte of 0x80 or more from being
// sign-extended over the bits already read.
std::uint64_t readU64(const std::string& p, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[at + i]);
    return v;
}

std::uint32_t readU32(const std::string& p, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[at + i]);
    return v;
}

// An NTP short format (16.16 seconds) as nanoseconds.
std::int64_t shortToNs(std::uint32_t v) {
    // The product stays below 2^62, so it fits before the shift. A value of 0x8000 is half a
    // second and gives 500000000.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(v) * kNanos) >> 16);
}

void writeU64(std::string& p, std::size_t at, std::uint64_t v) {
    for (std::size_t i = 0; i < 8; ++i)
        p[at + i] = static_cast<char>((v >> (56 - 8 * i)) & 0xFF);
}

bool isPort(const std::string& s, int& port) {
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // At most five digits reach std::stoi, so it cannot overflow. The port is written even when it
    // is refused, 70000 for example, so callers drop the whole address on false.
    port = std::stoi(s);
    return port >= 1 && port <= 65535;
}

bool plainHost(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || c == '/' || c == '[' || c == ']' || c == '@')
            return false;
    }
    return true;
}

// Days since 1970-01-01 as a proleptic Gregorian date (H. Hinnant's civil_from_days).
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // Counting from 0000-03-01 puts the leap day at the end of each counted year. Day 0 becomes
    // 719468, which gives era 4, year of era 369, day of year 306 and month index 10, so 1
    // January; January and February belong to the next calendar year, hence 1969 + 1 = 1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;                                       // 0..146096
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // 0..11
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down where plain division rounds towards zero, so moments before 1970 fall in the right
// second or day: -1 by 86400 gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<NtpAddress> readNtpAddress(const std::string& text) {
    NtpAddress a;
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || close == 1)
            return std::nullopt;
        a.host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && (rest[0] != ':' || !isPort(rest.substr(1), a.port)))
            return std::nullopt;
        return plainHost(a.host) ? std::optional<NtpAddress>(a) : std::nullopt;
    }
    const std::size_t colon = text.find(':');
    // Exactly one colon means host and port, so "host:" fails on its empty port; "::1" has two and
    // is taken whole as a host.
    if (colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
        a.host = text.substr(0, colon);
        if (!isPort(text.substr(colon + 1), a.port))
            return std::nullopt;
    } else {
        a.host = text;  // no port, or an IPv6 address
    }
    return plainHost(a.host) ? std::optional<NtpAddress>(a) : std::nullopt;
}

std::string sntpRequest(std::uint64_t cookie) {
    std::string p(kPacketSize, '\0');
    p[0] = static_cast<char>((0 << 6) | (4 << 3) | 3);  // no leap warning, version 4, client
    writeU64(p, kTransmitTimestamp, cookie);
    return p;
}

std::int64_t ntpToUnixNs(std::uint64_t timestamp, std::int64_t nearUnixNs) {
    // The 32-bit seconds wrap in 2036. A high half of 0 gives -2208988800 here; with a local clock
    // near 2036-02-07 the era count comes out as 1 and the result is 2085978496 seconds since
    // 1970.
    const std::int64_t seconds = static_cast<std::int64_t>(timestamp >> 32) - kNtpToUnixSeconds;
    const std::int64_t nearSeconds = floorDiv(nearUnixNs, kNanos);
    // The era that puts the timestamp closest to the local clock.
    const std::int64_t eras = floorDiv(nearSeconds - seconds + kEraSeconds / 2, kEraSeconds);
    // Adding half of 2^32 rounds to the nearest nanosecond. The largest fraction rounds up to
    // 1000000000, and the sum below carries it into the seconds.
    const std::int64_t fraction =
        static_cast<std::int64_t>(((timestamp & 0xFFFFFFFFu) * kNanos + (1u << 31)) >> 32);
    return (seconds + eras * kEraSeconds) * kNanos + fraction;
}

std::uint64_t unixNsToNtp(std::int64_t unixNs) {
    const std::int64_t seconds = floorDiv(unixNs, kNanos);
    const std::int64_t nanos = unixNs - seconds * kNanos;  // 0..999999999
    // The mask drops the era, so the way back through ntpToUnixNs needs a nearby local time.
    const auto ntpSeconds = static_cast<std::uint64_t>(seconds + kNtpToUnixSeconds) & 0xFFFFFFFFu;
    const std::uint64_t fraction = (static_cast<std::uint64_t>(nanos) << 32) / kNanos;
    return (ntpSeconds << 32) | fraction;
}

SntpReading readSntpReply(const std::string& reply, std::uint64_t cookie, std::int64_t sentUnixNs,
                          std::int64_t receivedUnixNs) {
    SntpReading r;
    // Comes first because the reads below index within these 48 bytes. A longer answer is accepted
    // and its rest ignored.
    if (reply.size() < kPacketSize) {
        r.failure = SntpReading::Failure::Short;
        return r;
    }
    const auto first = static_cast<unsigned char>(reply[0]);
    const int leap = first >> 6;
    const int version = (first >> 3) & 7;
    const int mode = first & 7;
    r.stratum = static_cast<unsigned char>(reply[1]);
    if (mode != 4 || version < 1) {
        r.failure = SntpReading::Failure::NotServer;
        return r;
    }
    // Before anything the server says is believed: is it the answer to our question?
    if (readU64(reply, kOriginTimestamp) != cookie) {
        r.failure = SntpReading::Failure::WrongOrigin;
        return r;
    }
    // A refusal counts only after the cookie has matched, so an answer to another question is not
    // taken for one.
    if (r.stratum == 0) {
        r.failure = SntpReading::Failure::KissOfDeath;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = reply[kReferenceId + i];
            if (c >= 0x21 && c <= 0x7E)
                r.kissCode.push_back(c);
        }
        return r;
    }
    if (leap == 3 || r.stratum > 15) {
        r.failure = SntpReading::Failure::Unsynchronised;
        return r;
    }
    const std::uint64_t receive = readU64(reply, kReceiveTimestamp);
    const std::uint64_t transmit = readU64(reply, kTransmitTimestamp);
    if (receive == 0 || transmit == 0) {
        r.failure = SntpReading::Failure::NoTime;
        return r;
    }
    // T1 sent and T4 received by the local clock, T2 received and T3 sent by the server.
    const std::int64_t t1 = sentUnixNs;
    const std::int64_t t4 = receivedUnixNs;
    const std::int64_t t2 = ntpToUnixNs(receive, t1);
    const std::int64_t t3 = ntpToUnixNs(transmit, t4);
    r.leap = leap == 1 ? 1 : leap == 2 ? -1 : 0;
    // The byte is a signed power of two: -20 gives 953 + 1 = 954 ns, rounded up. The cap at 30
    // keeps the shift within 64 bits, and anything below -30 counts as 1 ns.
    const int precision = static_cast<signed char>(reply[3]);
    r.precisionNs = precision >= 0 ? kNanos << (precision > 30 ? 30 : precision)
                    : precision < -30 ? 1
                                      : (kNanos >> -precision) + 1;
    r.rootDistanceNs = shortToNs(readU32(reply, kRootDelay)) / 2 +
                       shortToNs(readU32(reply, kRootDispersion));
    // With T1 = 0, T2 = 110, T3 = 112 and T4 = 22 ms the offset is (110 + 90) / 2 = 100 ms, and
    // the delay 22 - 2 = 20 ms. The travel time cancels out only if both ways took equally long.
    r.offsetNs = ((t2 - t1) + (t3 - t4)) / 2;
    r.delayNs = (t4 - t1) - (t3 - t2);
    r.serverUnixNs = t4 + r.offsetNs;
    // Answers that cannot all be true are refused, as chrony's tests do.
    if (t3 < t2)
        r.failure = SntpReading::Failure::SentBeforeReceived;
    else if (r.delayNs < -kDelayNoiseNs)
        r.failure = SntpReading::Failure::NegativeDelay;
    else if (r.delayNs > kMaxSntpDelayNs)
        r.failure = SntpReading::Failure::DelayTooLong;
    else if (r.rootDistanceNs > kMaxRootDistanceNs)
        r.failure = SntpReading::Failure::TooFarFromSource;
    // Also reached by refused answers, so a NegativeDelay reading shows 0 too. The computed fields
    // stay filled after these refusals; look at ok() before using them.
    if (r.delayNs < 0)
        r.delayNs = 0;  // within the timestamps' rounding: no time at all
    return r;
}

std::string sntpFailureText(const SntpReading& reading) {
    switch (reading.failure) {
        case SntpReading::Failure::None:
            return {};
        case SntpReading::Failure::Short:
            return "Answer too short";
        case SntpReading::Failure::NotServer:
            return "Not a time server's answer";
        case SntpReading::Failure::WrongOrigin:
            return "Answer to another question";
        case SntpReading::Failure::KissOfDeath:
            return "Server refused" +
                   (reading.kissCode.empty() ? "" : " (" + reading.kissCode + ")");
        case SntpReading::Failure::Unsynchronised:
            return "Server not synchronised";
        case SntpReading::Failure::NoTime:
            return "Answer without a time";
        case SntpReading::Failure::SentBeforeReceived:
            return "Answer sent before received";
        // The text names the limit of kMaxSntpDelayNs and has to change with it.
        case SntpReading::Failure::DelayTooLong:
            return "Answer took over 1 s";
        case SntpReading::Failure::NegativeDelay:
            return "Round trip below zero";
        case SntpReading::Failure::TooFarFromSource:
            return "Server too far from UTC";
    }
    return {};
}

std::string utcDateLine(std::int64_t unixSeconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::int64_t days = floorDiv(unixSeconds, 86400);
    const std::int64_t secondOfDay = unixSeconds - days * 86400;
    int year = 0, month = 0, day = 0;
    civilFromDays(days, year, month, day);
    // days % 7 lies in -6..6, so adding 11 keeps the sum positive. Day 0 gives 11 % 7 = 4, Thu;
    // day -1 gives 3, Wed.
    const int weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // A line with a four-digit year takes 28 characters and the closing zero; snprintf cuts a
    // longer one instead of overrunning.
    char text[40];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d UTC %04d", kDays[weekday],
                  kMonths[month - 1], day, static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                  year);
    return text;
}

}  // namespace zarv

// One SNTP question and its answer, the client side of RFC 4330 / RFC 5905: the 48-byte
// request (mode 3), the checks an answer must pass before its time is believed, and the
// clock offset with the round-trip delay taken out. Plain C++: the UDP exchange and the
// clock reads around it come from platform/ntp_exchange.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zarv {

inline constexpr int kNtpPort = 123;

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; a name with more than one
// colon and no brackets is an IPv6 address without a port.
struct NtpAddress {
    std::string host;
    int port = kNtpPort;
};
std::optional<NtpAddress> readNtpAddress(const std::string& text);

// The request: version 4, mode 3 (client), all fields zero but the transmit timestamp,
// which carries `cookie`. The server copies it into the answer's origin timestamp, so an
// answer to another question (or a forged one) is told apart. A random cookie instead
// of the send time gives nothing of this computer's clock away; the send time is kept
// here instead.
std::string sntpRequest(std::uint64_t cookie);

struct SntpReading {
    enum class Failure {
        None,
        Short,           // fewer than 48 bytes
        NotServer,       // mode is not 4 (server), or the version is not 1..4
        WrongOrigin,     // the origin timestamp is not our cookie
        KissOfDeath,     // stratum 0: the server says go away or slow down; see kissCode
        Unsynchronised,  // leap indicator 3 (alarm) or stratum 16 and above
        NoTime,          // a zero receive or transmit timestamp
        SentBeforeReceived,  // the server's transmit time lies before its receive time
        DelayTooLong,        // the round trip took more than kMaxSntpDelayNs
        NegativeDelay,       // the round trip came out below zero: the times cannot all be true
        TooFarFromSource,    // the root distance says the server's own time is too uncertain
    };
    Failure failure = Failure::None;
    std::string kissCode;           // the four ASCII letters of a kiss-o'-death ("RATE", "DENY")
    std::int64_t offsetNs = 0;      // server minus local: positive when the local clock is behind
    std::int64_t delayNs = 0;       // round trip, without the server's own time
    std::int64_t serverUnixNs = 0;  // the server's time when the answer arrived
    int stratum = 0;
    // The leap warning: +1 a second is added at the end of the UTC day, -1 one is taken
    // away, 0 none.
    int leap = 0;
    std::int64_t precisionNs = 0;  // the server's clock precision (2^precision s)
    // The server's root delay / 2 + root dispersion: how far its time may be from UTC.
    std::int64_t rootDistanceNs = 0;
    bool ok() const { return failure == Failure::None; }
};

// Answers that took longer than this there and back are not believed: half of it is
// how wrong the reading may be.
inline constexpr std::int64_t kMaxSntpDelayNs = 1000000000;
// A server farther than this from UTC by its own account is not believed.
inline constexpr std::int64_t kMaxRootDistanceNs = 3000000000;

// Reads an answer to the request with `cookie`, sent at `sentUnixNs` and received at
// `receivedUnixNs` by the local clock (nanoseconds since 1970-01-01 UTC). Pure: bytes in,
// a result out, for any bytes at all.
SntpReading readSntpReply(const std::string& reply, std::uint64_t cookie, std::int64_t sentUnixNs,
                          std::int64_t receivedUnixNs);

// Why an answer was not believed, for the status list (at most 30 characters).
std::string sntpFailureText(const SntpReading& reading);

// The classic date command's line for a UTC moment, "Mon Dec 14 15:24:42 UTC 2026".
std::string utcDateLine(std::int64_t unixSeconds);

// A 64-bit NTP timestamp (seconds since 1900 in the high half) as nanoseconds since 1970,
// in the 136-year era nearest to `nearUnixNs`.
std::int64_t ntpToUnixNs(std::uint64_t timestamp, std::int64_t nearUnixNs);
// Nanoseconds since 1970 as a 64-bit NTP timestamp.
std::uint64_t unixNsToNtp(std::int64_t unixNs);

}  // namespace zarv

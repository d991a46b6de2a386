// A time source's answer as one value in UTC, whatever kind of source gave it: the
// source's time, the local clock's time at the same moment, the round trip and how
// precise the source is. The clock is then stepped by the difference, never set from a
// local time of day, so neither the computer's zone, its daylight-saving change nor a
// midnight between reading and setting can put it an hour or a day wrong. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zarv {

inline constexpr std::int64_t kNsPerSecond = 1000000000;
inline constexpr std::int64_t kNsPerDay = 86400 * kNsPerSecond;

// Pairs the wall clock with the monotonic clock once, so later monotonic stamps give the
// wall-clock time they stood for even when the wall clock is stepped meanwhile.
struct ClockAnchor {
    std::int64_t utcNs = 0;        // the wall clock, ns since 1970-01-01 UTC
    std::int64_t monotonicNs = 0;  // the monotonic clock read at the same moment
    std::int64_t utcAt(std::int64_t monotonic) const { return utcNs + (monotonic - monotonicNs); }
};

struct TimeReading {
    std::int64_t sourceUtcNs = 0;             // the source's time, ns since 1970-01-01 UTC
    std::int64_t localUtcNs = 0;              // this clock's time at the same moment
    std::int64_t delayNs = 0;                 // the round trip, without the server's own time
    std::string source;                       // the host asked, for the status
    std::int64_t precisionNs = kNsPerSecond;  // 1 s for a date line; the packet's for SNTP
    // False for a source that gives a time of day without a date: its offset is then
    // known only to within whole days and is reduced to the nearest one.
    bool hasDate = true;
    // The source's leap warning: +1 a second is inserted at the end of the UTC day, -1
    // one is deleted, 0 none.
    int leap = 0;

    // Source minus this clock, ns: positive when this clock is behind. The step to take.
    std::int64_t offsetNs() const;
    // To the millisecond (a packet's time) rather than to the second (a date line's).
    bool subSecond() const { return precisionNs < kNsPerSecond; }
};

// `offsetNs` moved by whole days into -12 h .. +12 h (ties go back: exactly 12 h is -12 h).
std::int64_t reducedToNearestDay(std::int64_t offsetNs);

// A date command's line ("Mon Dec 14 15:24:42 UTC 2026", or a web server's Date header
// turned into one) as a reading. `sentUtcNs` and `receivedUtcNs` are the local clock as
// the request left and as the answer came; the source wrote its line in between, so its
// time stands for the middle of the round trip. A whole second stands for its middle
// (+0.5 s). The zone word is corrected as the date pages write it (PST +8 h, ...). A date
// is used when the line carries a readable one in GMT/UTC; otherwise the time of day is
// placed on the local UTC date and the offset reduced to the nearest day. nullopt when
// the line has no valid time of day.
std::optional<TimeReading> readingFromDateLine(const std::string& line, std::int64_t sentUtcNs,
                                               std::int64_t receivedUtcNs,
                                               const std::string& source);

struct SntpReading;  // timesync/sntp.h

// A believed SNTP answer (`reading.ok()`) received at `receivedUtcNs` as a reading: to the
// server's precision, with its date and leap warning.
TimeReading readingFromSntp(const SntpReading& reading, std::int64_t receivedUtcNs,
                            const std::string& source);

}  // namespace zarv

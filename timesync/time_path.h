// What AutoSet does with a reading: measure and report where network time keeps the
// clock, else step the clock by the measured offset; the status lines and the foot line
// that tell of it. No window and no transfer: a reading in, the clock stepped through a
// hook, words out. Plain C++.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/tick.h"
#include "ports/clock_health.h"
#include "timesync/time_reading.h"

namespace zarv {

// What the operating system said to a setting of its clock.
struct ClockAnswer {
    enum class Refusal {
        None,
        NotPermitted,   // the user lacks the right
        NetworkTimeOn,  // the system keeps its clock by network time
        Failed,         // anything else
    };
    Refusal refusal = Refusal::None;
    std::string detail;  // what the system said, in English; empty when set
    bool ok() const { return refusal == Refusal::None; }
};

// How far this clock is from the source `host`, in two parts for two status lines:
// "Your clock is 0.042 s ahead" and "of ntp.example.org" (to the millisecond), or "Your
// clock is about 3 s behind" and "time.example.org" (whole seconds); `offsetNs` is the
// source minus this clock; "was" after the clock was set.
struct OffsetWords {
    std::string first;
    std::string second;
    std::string amount;  // "0.042 s ahead", "about 3 s behind", "right to the ms"
    std::string line() const { return first + " " + second; }
};
OffsetWords offsetWords(std::int64_t offsetNs, bool toTheMillisecond, bool wasSet,
                        const std::string& host);

struct TimePathHooks {
    std::function<std::int64_t()> utcNowNs;                       // the wall clock, ns since 1970
    std::function<LocalTime(std::int64_t utcNs)> localAt;         // in the computer's zone
    std::function<ClockAnswer(std::int64_t offsetNs)> stepClock;  // positive forwards
    std::function<ClockHealth()> clockHealth;
};

struct TimePathResult {
    enum class Outcome {
        Set,       // the clock was stepped by the offset
        Measured,  // network time keeps the clock: measured and told, not set
        Refused,   // the system would not set it; `answer` says why
    };
    Outcome outcome = Outcome::Set;
    std::int64_t offsetNs = 0;  // the step asked for (or that would have been)
    ClockAnswer answer;
    std::vector<std::string> lines;  // for the status list, in order
    std::string offsetLine;          // the foot line
    std::string amount;              // "2.481 s behind", for the daily correction's note
    std::string closing;             // "TIME SET COMPLETE.", "TIME CHECKED."
};

// "07:05:09" of a UTC instant in the computer's zone (its whole second).
std::string localClockText(const TimePathHooks& hooks, std::int64_t utcNs);

// Applies `reading` to the clock: the one place the clock is set from a source.
TimePathResult applyReading(const TimeReading& reading, const TimePathHooks& hooks);

// The reason a set was refused, in a few words for the foot line.
std::string refusalReason(const ClockAnswer& answer);

}  // namespace zarv

// Setting the computer's clock. Plain C++, so the windows' logic can ask for it; the
// real driver is in system_clock_setter.h.
#pragma once

#include <cstdint>
#include <string>

namespace zarv {

struct TimeOfDay;  // core/time_of_day.h: this folder sits below core/

struct ClockSetResult {
    enum class Outcome {
        Set,            // the clock now shows the new time
        NotPermitted,   // the user lacks the right, or refused to give it
        NetworkTimeOn,  // the system keeps its clock by network time and will not be set by hand
        NoSuchTime,     // the local zone skips that time today (the clocks go forward)
        Failed,         // anything else; `detail` says what
    };
    Outcome outcome = Outcome::Failed;
    // What the system said, in English, for a message or a status line; empty when set.
    std::string detail;

    bool ok() const { return outcome == Outcome::Set; }
};

class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // Sets the local time of day to `t`; the local date stays today's.
    virtual ClockSetResult setLocalTimeOfDay(const TimeOfDay& t) = 0;
    // Sets the local date to `year`-`month`-`day` (month 1..12); the time of day stays.
    virtual ClockSetResult setLocalDate(int year, int month, int day) = 0;
    // Moves the clock by `offsetNs` nanoseconds (positive forwards) from wherever it is at
    // the moment of the call: a measured offset stays right however long the user took
    // to give permission, and whatever the zone or the date.
    virtual ClockSetResult stepBy(std::int64_t offsetNs) = 0;
};

}  // namespace zarv

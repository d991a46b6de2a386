// A clock setter for tests: records what the program asked of the computer's clock and
// answers `answer`; a successful setting moves `time` (when given) as the real clock
// would move. Plain C++, for logic tests too.
#pragma once

#include <cstdint>
#include <vector>

#include "core/tick.h"
#include "core/time_of_day.h"
#include "support/utc_time.h"
#include "ports/clock_setter.h"

namespace zarv {

class RecordingClockSetter final : public ClockSetter {
public:
    struct Date {
        int year, month, day;
    };
    std::vector<TimeOfDay> timesSet;
    std::vector<Date> datesSet;
    std::vector<std::int64_t> steps;  // ns, positive forwards
    ClockSetResult answer{ClockSetResult::Outcome::Set, {}};
    LocalTime* time = nullptr;

    ClockSetResult setLocalTimeOfDay(const TimeOfDay& t) override {
        timesSet.push_back(t);
        if (answer.ok() && time) {
            time->hour = t.hour;
            time->minute = t.minute;
            time->second = t.second;
        }
        return answer;
    }
    ClockSetResult setLocalDate(int year, int month, int day) override {
        datesSet.push_back({year, month, day});
        if (answer.ok() && time) {
            time->year = year;
            time->month = month;
            time->day = day;
        }
        return answer;
    }
    // Moves `time` (when given) by the step's nearest whole second.
    ClockSetResult stepBy(std::int64_t offsetNs) override {
        steps.push_back(offsetNs);
        if (answer.ok() && time) {
            const std::int64_t half = offsetNs < 0 ? -500000000 : 500000000;
            *time = timeOfSeconds(secondsOf(*time) + (offsetNs + half) / 1000000000);
        }
        return answer;
    }
};

}  // namespace zarv

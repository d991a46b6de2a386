// A time of day as the user types it and as the program writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarv {

struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    bool operator==(const TimeOfDay& o) const {
        return hour == o.hour && minute == o.minute && second == o.second;
    }
};

// Reads a typed time of day: hours:minutes or hours:minutes:seconds in 24-hour form,
// one or two digits a field ("7:30", "07:30:05"), blanks around it allowed. A trailing
// "AM" or "PM" (any case, blank before it optional) reads the hours 1..12 on the
// 12-hour clock. Anything else, a field out of range included, is not a time.
std::optional<TimeOfDay> readTimeOfDay(std::string_view text);

// "07:05:09" and "07:05": two digits a field, 24-hour.
std::string hhmmss(const TimeOfDay& t);
std::string hhmm(const TimeOfDay& t);

}  // namespace zarv

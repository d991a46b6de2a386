// Seconds since 1970-01-01 00:00 UTC of a UTC date and time (proleptic Gregorian), and
// back, for tests that set a clock to a calendar moment.
#pragma once

#include <cstdint>

#include "core/tick.h"

namespace zarv {

inline std::int64_t utcSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0) {
    // Days from 1970-01-01, counting years from March so that the leap day comes last.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// The calendar moment of `seconds` since 1970-01-01 00:00 UTC (H. Hinnant's
// civil_from_days), as a LocalTime of whatever zone the seconds were counted in.
inline LocalTime timeOfSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const std::int64_t second = seconds - days * 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year,
            month,
            day,
            static_cast<int>(second / 3600),
            static_cast<int>(second / 60 % 60),
            static_cast<int>(second % 60)};
}

inline std::int64_t secondsOf(const LocalTime& t) {
    return utcSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace zarv

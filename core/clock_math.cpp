#include "core/clock_math.h"

#include <cmath>
#include <cstdio>

namespace zarv {

double roundHalfEven(double v) {
    const double floorV = std::floor(v);
    const double diff = v - floorV;
    if (diff < 0.5) return floorV;
    if (diff > 0.5) return floorV + 1.0;
    return std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
}

std::int16_t zoneCorrectionMinutes(float gmtOffsetHours, std::int16_t dstHours,
                                   std::int16_t dstExtraMinutes) {
    // Summed and multiplied in double, as the stored single offsets need.
    const double minutes =
        (static_cast<double>(static_cast<float>(dstHours)) + static_cast<double>(gmtOffsetHours)) *
            60.0 +
        dstExtraMinutes;
    if (!std::isfinite(minutes)) return 0;
    const double r = roundHalfEven(minutes);
    if (r > INT16_MAX) return INT16_MAX;
    if (r < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(r);
}

ClockTime clockTimeFromMinutes(std::int16_t minuteCount) {
    // Floor division: -45 minutes is 23:15 on the day before.
    int hours = minuteCount / 60;
    int minutes = minuteCount - 60 * hours;
    if (minutes < 0) {
        minutes += 60;
        hours -= 1;
    }
    ClockTime t;
    t.minutes = minutes;
    // Normally one step either way; zones more than a day apart take more.
    while (hours < 0) {
        hours += 24;
        t.dayOffset -= 1;
    }
    while (hours > 23) {
        hours -= 24;
        t.dayOffset += 1;
    }
    t.hours = hours;
    return t;
}

std::string formatHoursMinutes(int hours, int minutes) {
    // Seven times a second: written by hand in the usual case.
    if (hours >= 0 && hours < 100 && minutes >= 0 && minutes < 100) {
        const char text[] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10),
                             ':', static_cast<char>('0' + minutes / 10),
                             static_cast<char>('0' + minutes % 10)};
        return std::string(text, sizeof text);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);
    return buf;
}

namespace {
HandPoint handEnd(double angle, double length) {
    return {static_cast<std::int16_t>(roundHalfEven(std::sin(angle) * length)),
            static_cast<std::int16_t>(roundHalfEven(std::cos(angle) * length))};
}
}  // namespace

HandPoint hourHandEnd(int hour, int minute) {
    return handEnd((hour + minute / 60.0) * kPi / 6.0, 8.0);
}

HandPoint minuteHandEnd(int minute) { return handEnd(minute * kPi / 30.0, 13.0); }

HandPoint secondHandEnd(int second) { return handEnd(second * kPi / 30.0, 13.0); }

}  // namespace zarv

// The arithmetic of the clocks: zone corrections, clock times and hand end points.
#pragma once

#include <cstdint>
#include <string>

namespace zarv {

// Two's-complement wrap to 16 bits, as the stored and computed values behave.
constexpr std::int16_t wrap16(std::int32_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// Round to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);

// Minutes to add to a time to move it into the clock's zone:
// (dstHours + gmtOffsetHours) x 60 + dstExtraMinutes, ties to even, saturated to 16 bits.
std::int16_t zoneCorrectionMinutes(float gmtOffsetHours, std::int16_t dstHours,
                                   std::int16_t dstExtraMinutes = 0);

// A clock time from a minute count that may be negative or past midnight.
struct ClockTime {
    int hours = 0;      // 0..23
    int minutes = 0;    // 0..59
    int dayOffset = 0;  // days from the local date: -1 yesterday, +1 tomorrow
};
ClockTime clockTimeFromMinutes(std::int16_t minuteCount);

// Two-digit hours and minutes, "07:05".
std::string formatHoursMinutes(int hours, int minutes);

// Hand end points on the face's -16..16 grid (y grows upwards, 0 points to 12).
struct HandPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const HandPoint& o) const { return x == o.x && y == o.y; }
};
constexpr double kPi = 3.1416;  // the value the faces have always used
HandPoint hourHandEnd(int hour, int minute);
HandPoint minuteHandEnd(int minute);
HandPoint secondHandEnd(int second);

}  // namespace zarv

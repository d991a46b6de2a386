/*
 * Checks the clock arithmetic against written-out results: rounding, a zone's correction in
 * minutes, the split of a minute count into time and day, and the end points of the hands. The
 * tests share no state. The table rows use non-fatal checks and print their name or input, so one
 * wrong row does not hide the others.
 */
#include "core/clock_math.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(ClockMath, RoundsHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; other values go to the
    // nearest whole number.
    const std::pair<double, double> cases[] = {{2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4},
                                               {2.49, 2}, {2.51, 3},  {0.5, 0},   {-0.5, 0},
                                               {-7.73, -8}, {-2.07, -2}};
    for (const auto& [in, out] : cases) EXPECT_EQ(roundHalfEven(in), out) << in;
}

TEST(ClockMath, ZoneCorrectionInMinutes) {
    struct Case {
        const char* name;
        float offset;
        std::int16_t dst;
        std::int16_t minutes;
    };
    // Offset and DST are both hours and are added: -3.5 * 60 + 60 = -150. A result outside 16 bits
    // stops at the limit and does not wrap.
    const Case cases[] = {
        {"GMT+1 local zone held by clock B", -1.0f, 0, -60},
        {"India", 5.5f, 0, 330},
        {"Nepal keeps its quarter hour", 5.75f, 0, 345},
        {"Newfoundland in summer", -3.5f, 1, -150},
        {"DST alone", 0.0f, 1, 60},
        {"Chatham in summer", 12.75f, 1, 825},
        {"offset beyond 16 bits saturates", 1.0e6f, 0, 32767},
        {"negative beyond 16 bits saturates", -1.0e6f, 0, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoneCorrectionMinutes(c.offset, c.dst), c.minutes) << c.name;
    // Minutes of DST beyond the whole hours.
    EXPECT_EQ(zoneCorrectionMinutes(10.5f, 0, 30), 660);   // Lord Howe Island in summer
    EXPECT_EQ(zoneCorrectionMinutes(-10.5f, 0, -30), -660);  // clock B there
    EXPECT_EQ(zoneCorrectionMinutes(1.0f, 1, 0), 120);
    // The extra 30 minutes must not push a saturated value over the limit.
    EXPECT_EQ(zoneCorrectionMinutes(1.0e6f, 0, 30), 32767);
}

TEST(ClockMath, ClockTimeFromMinuteCount) {
    struct Case {
        const char* name;
        std::int16_t count;
        int hours, minutes, dayOffset;
    };
    // The day is rounded down, so the time is never negative: -1500 is -2 * 1440 + 1380, which is
    // 23:00 two days back.
    const Case cases[] = {
        {"plain", 1350, 22, 30, 0},
        {"-45 is yesterday 23:15", -45, 23, 15, -1},
        {"-60 is yesterday 23:00", -60, 23, 0, -1},
        {"1590 is tomorrow 02:30", 1590, 2, 30, 1},
        {"1440 is tomorrow midnight", 1440, 0, 0, 1},
        {"1439 is 23:59 today", 1439, 23, 59, 0},
        {"more than a day behind", -1500, 23, 0, -2},
        {"more than a day ahead", 2900, 0, 20, 2},
    };
    for (const auto& c : cases) {
        const ClockTime t = clockTimeFromMinutes(c.count);
        EXPECT_EQ(t.hours, c.hours) << c.name;
        EXPECT_EQ(t.minutes, c.minutes) << c.name;
        EXPECT_EQ(t.dayOffset, c.dayOffset) << c.name;
    }
    // Two digits each, as "%02d:%02d" writes them, also where a value leaves 0..99.
    const struct {
        int hours, minutes;
        const char* text;
    } texts[] = {{0, 0, "00:00"},   {7, 5, "07:05"},     {23, 59, "23:59"},
                 {99, 99, "99:99"}, {100, 5, "100:05"}, {-1, 5, "-1:05"}, {5, -3, "05:-3"}};
    for (const auto& t : texts)
        EXPECT_EQ(formatHoursMinutes(t.hours, t.minutes), t.text) << t.hours << ":" << t.minutes;
}

TEST(ClockMath, HandEndPoints) {
    EXPECT_EQ(hourHandEnd(3, 0), (HandPoint{8, 0}));
    EXPECT_EQ(hourHandEnd(15, 0), (HandPoint{8, 0}));  // 24-hour input, same hand
    EXPECT_EQ(minuteHandEnd(0), (HandPoint{0, 13}));
    // At half past, the hour hand is midway between 6 and 7, at 195 degrees: 8 * sin is -2.07 and
    // 8 * cos is -7.73, rounded to -2 and -8. Positive y points up.
    EXPECT_EQ(hourHandEnd(6, 30), (HandPoint{-2, -8}));
    EXPECT_EQ(minuteHandEnd(30), (HandPoint{0, -13}));
    EXPECT_EQ(secondHandEnd(15), (HandPoint{13, 0}));
    EXPECT_EQ(secondHandEnd(45), (HandPoint{-13, 0}));
    EXPECT_EQ(secondHandEnd(0), (HandPoint{0, 13}));
    EXPECT_EQ(hourHandEnd(9, 0), (HandPoint{-8, 0}));
}

}  // namespace
}  // namespace zarv

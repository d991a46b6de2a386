// A time source's answer as a reading in UTC, and the one step the clock takes from it:
// across local and UTC midnight, across a daylight-saving change of the computer's zone,
// for a whole-second source and an SNTP one; a source without a date moves the clock by
// less than half a day, never by one.
#include "timesync/time_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/simulated_clock.h"
#include "support/utc_time.h"
#include "timesync/sntp.h"
#include "timesync/time_reading.h"

namespace zarv {
namespace {

constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kHour = 3600 * kSecond;

// The milliseconds are added after the seconds are scaled to nanoseconds, so at(2026, 12, 14, 15,
// 24, 40, 200) lies 200 * kMs past 15:24:40.
std::int64_t at(int year, int month, int day, int hour, int minute, int second,
                std::int64_t ms = 0) {
    return utcSeconds(year, month, day, hour, minute, second) * kSecond + ms * kMs;
}

// The expected offset is the source's instant minus the midpoint of sent and received. In the
// second row the clock went from 40.000 to 40.200, so its midpoint is 40.100, and the line's
// 15:24:42 counts as 42.500: 2.400 s. The PST row adds the zone's 8 hours, 07:24:42 becoming
// 15:24:42, yet still reports no date.
TEST(TimeReading, DateLinesBecomeUtcReadings) {
    struct Row {
        const char* name;
        const char* line;
        std::int64_t sent, received;  // this clock's UTC
        // Without a usable date the time of day is put on this clock's own UTC day, so this can
        // lie almost a day from the real moment. In the first CET row 23:59:58.500 lands on 15
        // December while the clock reads 00:00:01 that day, 86397.5 s ahead.
        std::int64_t sourceUtc;       // expected
        bool hasDate;
        // offsetNs() takes whole days off such a difference: 86397.5 s less 86400 s leaves -2.5 s,
        // and in the last row -86395.5 s becomes +4.5 s. A dated line keeps its days, as the row
        // with 24 h and 2.5 s shows.
        std::int64_t offset;
    } rows[] = {
        {"a second stands for its middle", "Mon Dec 14 15:24:42 UTC 2026",
         at(2026, 12, 14, 15, 24, 40), at(2026, 12, 14, 15, 24, 40),
         at(2026, 12, 14, 15, 24, 42, 500), true, 2500 * kMs},
        {"the line was written halfway through the round trip", "Mon Dec 14 15:24:42 UTC 2026",
         at(2026, 12, 14, 15, 24, 40), at(2026, 12, 14, 15, 24, 40, 200),
         at(2026, 12, 14, 15, 24, 42, 500), true, 2400 * kMs},
        {"GMT as UTC", "Mon Dec 14 15:24:42 GMT 2026", at(2026, 12, 14, 15, 24, 42),
         at(2026, 12, 14, 15, 24, 42), at(2026, 12, 14, 15, 24, 42, 500), true, 500 * kMs},
        {"a date a day ahead is a day ahead", "Tue Dec 15 15:24:42 UTC 2026",
         at(2026, 12, 14, 15, 24, 40), at(2026, 12, 14, 15, 24, 40),
         at(2026, 12, 15, 15, 24, 42, 500), true, 24 * kHour + 2500 * kMs},
        {"PST is 8 h behind GMT; no usable date", "Mon Dec 14 07:24:42 PST 2026",
         at(2026, 12, 14, 15, 24, 40), at(2026, 12, 14, 15, 24, 40),
         at(2026, 12, 14, 15, 24, 42, 500), false, 2500 * kMs},
        {"no usable date, just after UTC midnight", "Mon Dec 14 23:59:58 CET 2026",
         at(2026, 12, 15, 0, 0, 1), at(2026, 12, 15, 0, 0, 1), at(2026, 12, 15, 23, 59, 58, 500),
         false, -2500 * kMs},
        {"no usable date, just before UTC midnight", "Tue Dec 15 00:00:02 CET 2026",
         at(2026, 12, 14, 23, 59, 58), at(2026, 12, 14, 23, 59, 58), at(2026, 12, 14, 0, 0, 2, 500),
         false, 4500 * kMs},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<TimeReading> reading =
            readingFromDateLine(r.line, r.sent, r.received, "time.example.org");
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->sourceUtcNs, r.sourceUtc);
        EXPECT_EQ(reading->localUtcNs, r.sent + (r.received - r.sent) / 2);
        EXPECT_EQ(reading->delayNs, r.received - r.sent);
        EXPECT_EQ(reading->hasDate, r.hasDate);
        EXPECT_EQ(reading->offsetNs(), r.offset);
        EXPECT_EQ(reading->precisionNs, kSecond);
        EXPECT_FALSE(reading->subSecond());
        EXPECT_EQ(reading->source, "time.example.org");
    }
    for (const char* bad : {"Mon Dec 14 25:24:42 UTC 2026", "<html>It works!</html>", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readingFromDateLine(bad, 0, 0, "x").has_value());
    }
}

// The result lies from -12 h inclusive to +12 h exclusive, so each offset has exactly one answer.
// One nanosecond past the edge flips the sign: -12 h - 1 ns becomes +12 h - 1 ns. More than one
// day can come off, as 3 days + 7 ms gives 7 ms.
TEST(TimeReading, AnOffsetWithoutADateIsReducedToTheNearestDay) {
    const std::int64_t day = 24 * kHour;
    const std::pair<std::int64_t, std::int64_t> rows[] = {
        {0, 0},
        {5 * kSecond, 5 * kSecond},
        {12 * kHour - 1, 12 * kHour - 1},
        {12 * kHour, -12 * kHour},  // exactly half a day: back
        {-12 * kHour, -12 * kHour},
        {-12 * kHour - 1, 12 * kHour - 1},
        {day - 5 * kSecond, -5 * kSecond},
        {-day + 5 * kSecond, 5 * kSecond},
        {3 * day + 7 * kMs, 7 * kMs},
    };
    for (const auto& [offset, reduced] : rows) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(reducedToNearestDay(offset), reduced);
    }
}

TEST(TimeReading, AnSntpAnswerIsAReadingToItsPrecision) {
    SntpReading s;
    s.offsetNs = 3600400 * kMs;
    s.delayNs = 3 * kMs;
    s.precisionNs = 954;
    s.leap = 1;
    const std::int64_t received = at(2026, 12, 14, 15, 24, 40, 123);
    const TimeReading r = readingFromSntp(s, received, "127.0.0.1");
    // The offset is applied at the moment of receipt as it stands: the 3 ms delay is reported, but
    // it does not move localUtcNs to a midpoint as it does for a date line.
    EXPECT_EQ(r.localUtcNs, received);
    EXPECT_EQ(r.sourceUtcNs, received + 3600400 * kMs);
    EXPECT_EQ(r.offsetNs(), 3600400 * kMs);
    EXPECT_EQ(r.delayNs, 3 * kMs);
    EXPECT_EQ(r.precisionNs, 1000);  // never finer than the microsecond a step is taken in
    EXPECT_TRUE(r.subSecond());
    EXPECT_TRUE(r.hasDate);
    EXPECT_EQ(r.leap, 1);
}

// A zone one hour east of UTC in winter and two in summer, changing at 01:00 UTC on the
// last Sunday of March (29 March 2026) and of October (25 October 2026).
int centralEurope(std::int64_t utcSeconds_) {
    // The parameter carries a trailing underscore because a parameter named utcSeconds would hide
    // the function called here.
    const std::int64_t spring = utcSeconds(2026, 3, 29, 1, 0, 0);
    const std::int64_t autumn = utcSeconds(2026, 10, 25, 1, 0, 0);
    // Each change belongs to the new season: at exactly 01:00 UTC on 29 March the answer is
    // already 7200, and at 01:00 UTC on 25 October already 3600. The result is in seconds to add
    // to UTC.
    return utcSeconds_ >= spring && utcSeconds_ < autumn ? 7200 : 3600;
}

// The clock is stepped in UTC and each printed time uses the zone's offset at its own instant.
// Into summer time, 00:59:58 UTC prints as 01:59:58 with one hour added; five seconds on, 01:00:03
// UTC prints as 03:00:03 with two. The step is still 5 s, not the hour and five seconds that the
// two texts suggest.
TEST(TimePath, TheClockIsSteppedByTheOffsetWhateverTheZoneOrTheDay) {
    struct Row {
        const char* name;
        std::function<int(std::int64_t)> zone;
        std::int64_t clockUtc;  // this clock when the reading is taken
        std::int64_t offset;    // the source minus this clock
        bool subSecond;
        // In the password row the clock reads 22:59:59.900 UTC at the reading and 23:00:02.900 at
        // the set, 3 s later. The printed old time is the later one, 00:00:02 local, and the 10 s
        // step gives 00:00:12; fractions of a second are dropped, not rounded.
        std::int64_t laterNs;  // how long the set waits after the reading (a password)
        const char* was;
        const char* nowSetAt;
        const char* foot;
    } rows[] = {
        {"local midnight, 5 s behind", [](std::int64_t) { return 3600; },
         at(2026, 12, 14, 22, 59, 57), 5 * kSecond, true, 0, "23:59:57", "00:00:02",
         "Your clock was 5.000 s behind 127.0.0.1"},
        {"local midnight, 5 s ahead", [](std::int64_t) { return 3600; }, at(2026, 12, 14, 23, 0, 3),
         -5 * kSecond, true, 0, "00:00:03", "23:59:58",
         "Your clock was 5.000 s ahead of 127.0.0.1"},
        {"UTC midnight, 5 s behind", [](std::int64_t) { return 0; }, at(2026, 12, 14, 23, 59, 57),
         5 * kSecond, true, 0, "23:59:57", "00:00:02", "Your clock was 5.000 s behind 127.0.0.1"},
        {"into summer time", centralEurope, at(2026, 3, 29, 0, 59, 58), 5 * kSecond, true, 0,
         "01:59:58", "03:00:03", "Your clock was 5.000 s behind 127.0.0.1"},
        {"back to winter time", centralEurope, at(2026, 10, 25, 0, 59, 58), 5 * kSecond, true, 0,
         "02:59:58", "02:00:03", "Your clock was 5.000 s behind 127.0.0.1"},
        {"a whole-second source says about", [](std::int64_t) { return 0; },
         at(2026, 12, 14, 15, 24, 40), 2500 * kMs, false, 0, "15:24:40", "15:24:42",
         "Your clock was about 3 s behind 127.0.0.1"},
        {"midnight passes while the user types a password", [](std::int64_t) { return 3600; },
         at(2026, 12, 14, 22, 59, 59, 900), 10 * kSecond, true, 3 * kSecond, "00:00:02", "00:00:12",
         "Your clock was 10.000 s behind 127.0.0.1"},
        {"an hour and 400 ms", [](std::int64_t) { return 0; }, at(2026, 12, 14, 15, 24, 40),
         3600400 * kMs, true, 0, "15:24:40", "16:24:40",
         "Your clock was 3600.400 s behind 127.0.0.1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatedClock clock;
        clock.zoneOffset = r.zone;
        clock.utcNs = r.clockUtc;
        TimeReading reading;
        reading.localUtcNs = clock.utcNs;
        reading.sourceUtcNs = clock.utcNs + r.offset;
        reading.source = "127.0.0.1";
        reading.precisionNs = r.subSecond ? 1000 : kSecond;
        // Time must pass after the reading is filled in and before it is applied, or the reading
        // would already hold the later clock time and the row would not test the wait.
        clock.advance(r.laterNs);
        TimePathHooks hooks;
        clock.wire(hooks);
        const TimePathResult result = applyReading(reading, hooks);
        EXPECT_EQ(result.outcome, TimePathResult::Outcome::Set);
        // One step, equal to the offset even after a wait: the clock is moved by a difference, not
        // set to the source's old instant, which would lose the 3 s spent waiting.
        EXPECT_EQ(clock.steps, (std::vector<std::int64_t>{r.offset}));
        EXPECT_EQ(
            result.lines,
            (std::vector<std::string>{
                "Current time found.", std::string("Your system time was ") + r.was + " (local)",
                std::string("System time now set at ") + r.nowSetAt + " (local)",
                "Date confirmed"}));
        EXPECT_EQ(result.offsetLine, r.foot);
        EXPECT_EQ(result.closing, "TIME SET COMPLETE.");
    }
}

// A refusal keeps the present tense, "is" behind, as the error remains; the "now set" and "Date
// confirmed" lines and the closing are left out. The reason printed comes from the kind of
// refusal, not from the system's own text: "Access denied" appears as "no permission".
TEST(TimePath, ARefusedSetSaysTheClockWasNotSetAndWhy) {
    struct Row {
        ClockAnswer answer;
        const char* foot;
    } rows[] = {
        {{ClockAnswer::Refusal::NotPermitted, "Access denied"},
         "Your clock is 2.000 s behind 127.0.0.1 (not set: no permission)"},
        {{ClockAnswer::Refusal::NetworkTimeOn, ""},
         "Your clock is 2.000 s behind 127.0.0.1 (not set: network time is on)"},
        {{ClockAnswer::Refusal::Failed, "The new time lies before 1970."},
         "Your clock is 2.000 s behind 127.0.0.1 (not set: the system refused)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.foot);
        SimulatedClock clock;
        clock.setUtc(2026, 12, 14, 15, 24, 40);
        clock.answer = r.answer;
        TimeReading reading;
        reading.localUtcNs = clock.utcNs;
        reading.sourceUtcNs = clock.utcNs + 2 * kSecond;
        reading.source = "127.0.0.1";
        reading.precisionNs = 1000;
        TimePathHooks hooks;
        clock.wire(hooks);
        const TimePathResult result = applyReading(reading, hooks);
        EXPECT_EQ(result.outcome, TimePathResult::Outcome::Refused);
        EXPECT_EQ(result.offsetLine, r.foot);
        EXPECT_EQ(result.lines,
                  (std::vector<std::string>{"Current time found.",
                                            "Your system time was 15:24:40 (local)"}));
        EXPECT_EQ(result.closing, "");
    }
}

TEST(TimePath, WhereNetworkTimeKeepsTheClockItIsOnlyMeasured) {
    SimulatedClock clock;
    clock.setUtc(2026, 12, 14, 15, 24, 40);
    TimeReading reading;
    reading.localUtcNs = clock.utcNs;
    reading.sourceUtcNs = clock.utcNs - 42 * kMs;
    reading.source = "ntp.example.org";
    reading.precisionNs = 1000;
    reading.leap = -1;
    TimePathHooks hooks;
    clock.wire(hooks);
    // Assigned after wire(), so that nothing wire() puts into the hooks can replace it. A running
    // time service turns the reading from a step into a measurement only.
    hooks.clockHealth = [] {
        ClockHealth h;
        h.timesyncRunning = true;
        return h;
    };
    const TimePathResult result = applyReading(reading, hooks);
    EXPECT_EQ(result.outcome, TimePathResult::Outcome::Measured);
    EXPECT_TRUE(clock.steps.empty());
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"Current time found.", "Your clock is 0.042 s ahead",
                                        "of ntp.example.org.", "Leap second due (deleted)",
                                        "Network time keeps it right,", "so it was not set."}));
    EXPECT_EQ(result.amount, "0.042 s ahead");
    EXPECT_EQ(result.closing, "TIME CHECKED.");
}

}  // namespace
}  // namespace zarv

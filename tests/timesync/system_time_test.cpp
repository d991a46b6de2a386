/*
 * Tests the rules behind the system time window without any window, and the line that describes
 * how the clock is kept. SystemTime is driven in the order the window would use: load, then ticks,
 * clicks or edits, then keepClicked, whose result says whether to close or what to warn about.
 * Times are passed in as values, and a recording setter takes the place of the computer's clock.
 * The last test fills in ClockHealth values by hand and compares the text made from them.
 */
#include "timesync/system_time.h"

#include <gtest/gtest.h>

#include "support/fake_clock_setter.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// The logic is declared last because it is built from the context and the setter, and its sound
// callback writes to the list; members are initialised in the order of declaration.
class SystemTimeTest : public ::testing::Test, public TestContext {
protected:
    // Ties the setter to now, so a successful set moves that time and a refused one leaves it.
    SystemTimeTest() { clock.time = &now; }

    LocalTime now{2026, 12, 15, 10, 20, 30};
    RecordingClockSetter clock;
    std::vector<std::string> sounds;
    SystemTime logic{context, clock, [this](const std::string& f) { sounds.push_back(f); }};
};

TEST_F(SystemTimeTest, TheEntryRunsWithTheClockUntilClicked) {
    // Any value but 0 would do: loading must reset it.
    run.timeSourceIndex = 17;
    logic.load("HOME", LocalTime{2026, 12, 15, 7, 5, 9});
    EXPECT_EQ(logic.entryText(), "07:05:09");
    EXPECT_TRUE(logic.runningTime());
    EXPECT_EQ(logic.captionText(), "HOME");
    EXPECT_EQ(run.timeSourceIndex, 0);

    logic.timerTick(LocalTime{2026, 12, 15, 7, 5, 10});
    EXPECT_EQ(logic.entryText(), "07:05:10");

    logic.entryClicked();
    EXPECT_FALSE(logic.runningTime());
    // The tick is ignored once the entry was clicked, so the text keeps second 10.
    logic.timerTick(LocalTime{2026, 12, 15, 7, 5, 11});
    EXPECT_EQ(logic.entryText(), "07:05:10");
}

TEST_F(SystemTimeTest, TypingStopsTheRunningTimeToo) {
    logic.load("", LocalTime{2026, 12, 15, 7, 5, 9});
    // The text after one Backspace. A half-finished entry must survive the next tick, even without
    // a click before the typing.
    logic.entryEdited("07:05:0");
    EXPECT_FALSE(logic.runningTime());
    logic.timerTick(LocalTime{2026, 12, 15, 7, 5, 10});
    EXPECT_EQ(logic.entryText(), "07:05:0");
}

TEST_F(SystemTimeTest, KeepSetsTheTypedTimeOfDayAndLeavesTheDate) {
    logic.load("", now);
    logic.entryClicked();
    logic.entryEdited("23:59:30");
    const SystemTime::KeepResult r = logic.keepClicked();
    EXPECT_TRUE(r.closeWindow);
    EXPECT_FALSE(r.warning);
    ASSERT_EQ(clock.timesSet.size(), 1u);
    EXPECT_EQ(clock.timesSet[0], (TimeOfDay{23, 59, 30}));
    EXPECT_TRUE(clock.datesSet.empty());
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 12);
    EXPECT_EQ(now.day, 15);
    // Shows that the request reached the clock, as now started at hour 10.
    EXPECT_EQ(now.hour, 23);
}

TEST_F(SystemTimeTest, HoursAndMinutesAloneSetSecondZero) {
    logic.load("", now);
    // One digit is enough for the hour, and missing seconds count as zero.
    logic.entryEdited("6:45");
    EXPECT_TRUE(logic.keepClicked().closeWindow);
    ASSERT_EQ(clock.timesSet.size(), 1u);
    EXPECT_EQ(clock.timesSet[0], (TimeOfDay{6, 45, 0}));
}

TEST_F(SystemTimeTest, AnEntryThatIsNotATimeWarnsAndChangesNothing) {
    // Hour above 23, minute above 59, no digits, nothing at all, and digits without a colon.
    for (const char* typed : {"25:00", "12:60", "noon", "", "1430"}) {
        SCOPED_TRACE(typed);
        // Loading again gives each row a fresh entry, so nothing typed in the row before is left.
        logic.load("", now);
        logic.entryEdited(typed);
        const SystemTime::KeepResult r = logic.keepClicked();
        EXPECT_FALSE(r.closeWindow);
        // Stops here if there is no warning, because its text is read next.
        ASSERT_TRUE(r.warning);
        EXPECT_EQ(r.warning->text,
                  "There is a problem with the way you have entered the new time.");
        EXPECT_EQ(r.warning->title, "ZARV - System Time Adjustment Problem");
    }
    // Checked after the loop, so it covers the five entries together.
    EXPECT_TRUE(clock.timesSet.empty());
}

// Missing permission and other failures share one text, followed by the system's own words in
// brackets after a blank line; without such words the brackets are left out too. A skipped time
// and network time have fixed texts, and the detail that comes with them is not shown.
TEST_F(SystemTimeTest, RefusalsKeepTheWindowOpenWithTheirWarning) {
    struct Case {
        const char* name;
        ClockSetResult answer;
        const char* warning;
    };
    const Case cases[] = {
        {"no permission, with the setter's explanation",
         {ClockSetResult::Outcome::NotPermitted, "Access denied"},
         "Check that you have permission to set your system time.\n\n(Access denied)"},
        {"no permission, nothing said",
         {ClockSetResult::Outcome::NotPermitted, ""},
         "Check that you have permission to set your system time."},
        {"a time the local zone skips",
         {ClockSetResult::Outcome::NoSuchTime, "02:30:00 does not exist today"},
         kSkippedTimeProblem},
        {"network time on",
         {ClockSetResult::Outcome::NetworkTimeOn, "Automatic time synchronization is enabled"},
         kNetworkTimeOnProblem},
        {"other failure, with what the system said",
         {ClockSetResult::Outcome::Failed, "Invalid argument"},
         "Check that you have permission to set your system time.\n\n(Invalid argument)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the click, since the setter gives this answer when it is asked.
        clock.answer = c.answer;
        logic.load("", now);
        logic.entryEdited("12:00:00");
        const SystemTime::KeepResult r = logic.keepClicked();
        EXPECT_FALSE(r.closeWindow);
        ASSERT_TRUE(r.warning);
        EXPECT_EQ(r.warning->text, c.warning);
        EXPECT_EQ(r.warning->title, "ZARV - System Time Adjustment Problem");
    }
    EXPECT_EQ(now.hour, 10);  // the refusing fake did not move the clock
}

TEST_F(SystemTimeTest, TheNetworkTimeWarningSaysHowToTurnItOff) {
    // Looks for two fragments instead of the whole text, so the wording around them may change
    // while the command must stay.
    const std::string text = warningFor({ClockSetResult::Outcome::NetworkTimeOn, {}}).text;
    EXPECT_NE(text.find("network time"), std::string::npos);
    EXPECT_NE(text.find("timedatectl set-ntp false"), std::string::npos);
}

TEST_F(SystemTimeTest, TheCaptionBoxIsTheLocalCaptionTrimmed) {
    logic.load("LOCAL", now);
    // The trimmed caption is returned and stored in the settings, while captionText() keeps the
    // blanks as typed. Trimming the box itself would take away a blank before the next word could
    // follow it.
    EXPECT_EQ(logic.captionEdited("  LONDON "), "LONDON");
    EXPECT_EQ(settings.clocks[kClockA].caption, "LONDON");
    EXPECT_EQ(logic.captionText(), "  LONDON ");
    EXPECT_EQ(logic.captionEdited(""), "");
    EXPECT_EQ(settings.clocks[kClockA].caption, "");
    // Twelve characters at most, counted as characters, not bytes.
    EXPECT_EQ(logic.captionEdited("ABCDEFGHIJKLM"), "ABCDEFGHIJKL");
    // The u with two dots takes two bytes in UTF-8. Counting bytes would cut one letter earlier,
    // after "Zent".
    EXPECT_EQ(logic.captionEdited("Z\u00fcrich Zentrum"), "Z\u00fcrich Zentr");
}

TEST_F(SystemTimeTest, SoundsOnPaintAndClose) {
    logic.painted();
    logic.closing();
    EXPECT_EQ(sounds, (std::vector<std::string>{"a.wav", "b.wav"}));
}

}  // namespace
}  // namespace zarv

namespace zarv {
namespace {

// Either the time service or the kernel is enough to call the clock synchronised, and the error is
// added only when the kernel was read. Without that, network time being on gives "not synchronised
// yet", and only when nothing answered is the state unknown.
TEST(ClockHealthLine, SaysHowTheClockIsKept) {
    using NT = ClockHealth::NetworkTime;
    struct Row {
        const char* name;
        NT networkTime;
        // Empty when no service answered, which differs from a service that answered no.
        std::optional<bool> serviceSynchronised;
        bool kernelRead;
        bool kernelSynchronised;
        // Below 10000 us the error is shown in milliseconds with one decimal, so 800 gives 0.8 and
        // 9999 rounds to 10.0. 12345 is shown as whole milliseconds, 12, and 1500000 as 1.5 s.
        std::int64_t errorUs;
        // The expected texts are split after the plus-minus sign because a hex escape takes in the
        // hex digits that follow it, and the number would become part of the character.
        const char* line;
    } rows[] = {
        {"synchronised, 12 ms", NT::On, true, true, true, 12345,
         "Synchronised by network time, error \xC2\xB1"
         "12 ms"},
        {"synchronised, under 10 ms", NT::On, true, true, true, 800,
         "Synchronised by network time, error \xC2\xB1"
         "0.8 ms"},
        {"synchronised, 1.5 s", NT::On, true, true, true, 1500000,
         "Synchronised by network time, error \xC2\xB1"
         "1.5 s"},
        {"the kernel alone says so", NT::Unknown, std::nullopt, true, true, 9999,
         "Synchronised by network time, error \xC2\xB1"
         "10.0 ms"},
        {"the service says so, the kernel was not read", NT::On, true, false, false, 0,
         "Synchronised by network time"},
        {"network time on, not yet", NT::On, false, true, false, 16000000,
         "Network time on, not synchronised yet"},
        {"network time off", NT::Off, false, true, false, 16000000,
         "Not synchronised by network time"},
        {"no service, kernel unsynchronised", NT::Unknown, std::nullopt, true, false, 0,
         "Not synchronised by network time"},
        {"nothing answered", NT::Unknown, std::nullopt, false, false, 0,
         "Clock synchronisation unknown"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new value for each row, so no field carries over from the row before.
        ClockHealth h;
        h.networkTime = r.networkTime;
        h.serviceSynchronised = r.serviceSynchronised;
        h.kernelRead = r.kernelRead;
        h.kernelSynchronised = r.kernelSynchronised;
        h.estimatedErrorUs = r.errorUs;
        EXPECT_EQ(healthLine(h), r.line);
    }
}

}  // namespace
}  // namespace zarv

/*
 * Checks the alarm's rules with no window and no real timer. The box rules are plain functions
 * from typed text to the text the box shows. An AlarmSettings is edited, armed with set() and then
 * driven by tick(), which takes the displayed time and returns true when the alarm fires. In timed
 * mode the ticks are counted as minutes; in time-of-day mode the displayed time is compared with
 * the target. Passing the time in lets a loop cover hours or days at once.
 */
#include "alarm/alarm_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zarv {
namespace {

using Rule = std::function<std::string(const std::string&)>;

// One application of one rule: the text in the box before it and the text after it.
struct RuleCase {
    const char* name;
    Rule rule;
    const char* typed;
    const char* shown;
};

TEST(AlarmBoxes, EachBoxRuleOnChangeAndOnLeaving) {
    const Rule hr = hoursBoxChanged, mi = minutesBoxChanged, th = timeHoursBoxChanged,
               tm = timeMinutesBoxChanged, left = timeBoxLeft;
    // The boxes treat bad input differently. In the hours box a negative or unreadable text
    // becomes 1, yet a typed 0 stays. Above the top, minutes and time hours are held at their
    // limit (60 gives 59, 24 gives 23), while time minutes fall back to 0.
    const RuleCase cases[] = {
        {"hours: a letter is 1", hr, "x", "1"},
        {"hours: an emptied box is 1", hr, "", "1"},
        {"hours: -5 is 1", hr, "-5", "1"},
        {"hours: a lone sign is 1", hr, "-", "1"},
        {"hours: 01 loses its zero", hr, "01", "1"},
        {"hours: 07 loses its zero", hr, "07", "7"},
        {"hours: 0 stays", hr, "0", "0"},
        {"hours: 99 is the top", hr, "99", "99"},
        {"hours: a trailing point goes", hr, "5.", "5"},
        {"hours: .5 is its integer part", hr, ".5", "0"},
        {"hours: digits then a letter are not a number", hr, "1x", "1"},
        {"hours: a blank before the digit", hr, " 3", "3"},
        {"minutes: an emptied box is 0", mi, "", "0"},
        {"minutes: a letter is 0", mi, "x", "0"},
        {"minutes: -5 is 0", mi, "-5", "0"},
        {"minutes: 59 is the top", mi, "59", "59"},
        {"minutes: 60 is 59", mi, "60", "59"},
        {"minutes: 75 is 59", mi, "75", "59"},
        {"minutes: 05 loses its zero", mi, "05", "5"},
        {"time hours: 30 is 23", th, "30", "23"},
        {"time hours: 24 is 23", th, "24", "23"},
        {"time hours: 23 stays", th, "23", "23"},
        {"time hours: 07 keeps its zero while typing", th, "07", "07"},
        {"time hours: 7 stays while typing", th, "7", "7"},
        {"time hours: a letter is 0", th, "x", "0"},
        {"time hours: an emptied box is 0", th, "", "0"},
        {"time hours: -1 is 0", th, "-1", "0"},
        {"time minutes: 75 is 0", tm, "75", "0"},
        {"time minutes: 60 is 0", tm, "60", "0"},
        {"time minutes: 59 stays", tm, "59", "59"},
        {"time minutes: a letter is 0", tm, "x", "0"},
        {"time minutes: -3 is 0", tm, "-3", "0"},
        {"leaving: 7 is 07", left, "7", "07"},
        {"leaving: 0 is 00", left, "0", "00"},
        {"leaving: 23 stays", left, "23", "23"},
        {"leaving: 5. is 05", left, "5.", "05"},
        {"leaving: .5 is 00", left, ".5", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.typed), c.shown);
    }
}

// Every text of at most two characters a user can type: each rule gives a text the same
// rule leaves alone (the box settles at once) and that lies in the box's range.
TEST(AlarmBoxes, EveryTwoCharacterTextSettlesInRange) {
    // Sixteen characters give 1 empty text, 16 single ones and 256 pairs, 273 texts for each box.
    const std::string alphabet = "0123456789.-+ xe";
    std::vector<std::string> texts = {""};
    for (char a : alphabet) {
        texts.emplace_back(1, a);
        for (char b : alphabet)
            texts.push_back(std::string{a, b});
    }
    struct Box {
        const char* name;
        Rule rule;
        double top;
    };
    const Box boxes[] = {{"hours", hoursBoxChanged, 99},
                         {"minutes", minutesBoxChanged, 59},
                         {"time hours", timeHoursBoxChanged, 23},
                         {"time minutes", timeMinutesBoxChanged, 59}};
    for (const Box& box : boxes) {
        for (const std::string& typed : texts) {
            SCOPED_TRACE(std::string(box.name) + " typed '" + typed + "'");
            const std::string shown = box.rule(typed);
            EXPECT_EQ(box.rule(shown), shown);
            const auto v = numericValue(shown);
            // Stops here when the shown text is not a number, since the range checks read the
            // value.
            ASSERT_TRUE(v.has_value());
            EXPECT_GE(*v, 0);
            EXPECT_LE(*v, box.top);
            const std::string leftText = timeBoxLeft(shown);
            // Selects the two time-of-day boxes. The top value alone cannot do it, as both minute
            // boxes end at 59. The name is compared as a string because comparing two char
            // pointers would compare addresses.
            if (box.top == 23 || box.name == std::string("time minutes")) {
                // Leaving a box pads to two digits, 7 to 07, and leaving it again must add
                // nothing.
                EXPECT_EQ(leftText.size(), 2u);
                EXPECT_EQ(timeBoxLeft(leftText), leftText);
            }
        }
    }
}

// Runs minute ticks until the alarm fires; the tick number, or 0 if it did not within
// `limit` ticks.
int minuteTickThatFires(AlarmSettings& a, int limit) {
    for (int n = 1; n <= limit; ++n)
        if (a.tick("00:00"))
            return n;
    return 0;
}

TEST(AlarmTimed, FiresOnTheNthMinuteTick) {
    struct Case {
        const char* hours;
        const char* minutes;
        int fireTick;
    };
    // The firing tick is hours times 60 plus minutes: 2 hours 5 minutes is tick 125, and the
    // largest entry, 99 hours 59 minutes, is tick 5999.
    const Case cases[] = {{"0", "1", 1},  {"0", "2", 2},   {"0", "30", 30},   {"0", "59", 59},
                          {"1", "0", 60}, {"2", "5", 125}, {"99", "59", 5999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + " h " + c.minutes + " min");
        AlarmSettings a;
        a.editHours(c.hours);
        a.editMinutes(c.minutes);
        a.set();
        EXPECT_TRUE(a.pending());
        EXPECT_EQ(a.intervalMs(), 60000);
        EXPECT_EQ(a.targetMinutes(), c.fireTick);
        // The limit of 7000 lies above the largest target, so a result of 0 would mean that the
        // alarm never fired.
        EXPECT_EQ(minuteTickThatFires(a, 7000), c.fireTick);
        EXPECT_FALSE(a.pending());
        EXPECT_FALSE(a.tick("00:00"));  // fired once; the watch is off
    }
}

// Nothing is edited before set(), so this pins the values a new AlarmSettings starts with.
TEST(AlarmTimed, TheDesignValuesAreHalfAnHour) {
    AlarmSettings a;
    a.set();
    EXPECT_EQ(minuteTickThatFires(a, 100), 30);
}

// With 0 hours 0 minutes the first tick already brings the count to 1, past the target. The alarm
// stays pending and only a new set() or a switch-off ends that.
TEST(AlarmTimed, AnAlarmThatCannotMatchCountsOnWithoutWrapping) {
    struct Case {
        const char* name;
        std::function<void(AlarmSettings&)> arm;
    };
    const Case cases[] = {
        {"0 hours 0 minutes",
         [](AlarmSettings& a) {
             a.editHours("0");
             a.editMinutes("0");
             a.set();
         }},
        {"5 minutes, then the second row's label clicked",
         [](AlarmSettings& a) {
             a.editMinutes("5");
             a.set();
             a.clickLabel3();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmSettings a;
        c.arm(a);
        EXPECT_TRUE(a.pending());  // accepted: the caption says an alarm is set
        // More ticks than a signed 16-bit count can hold. The count has to stop at 32767; if it
        // wrapped round it could come back to a target it had already passed.
        EXPECT_EQ(minuteTickThatFires(a, 40000), 0);
        EXPECT_EQ(a.minuteCount(), 32767);
        EXPECT_TRUE(a.pending());
    }
}

TEST(AlarmTimed, SetWhilePendingStartsAgainFromZero) {
    AlarmSettings a;
    a.editMinutes("10");
    a.set();
    for (int i = 0; i < 7; ++i)
        ASSERT_FALSE(a.tick("00:00"));
    // The count stands at 7, beyond the new target of 5. If set() did not return it to zero, the
    // alarm would miss its target.
    a.editMinutes("5");
    a.set();
    EXPECT_EQ(a.minuteCount(), 0);
    EXPECT_EQ(minuteTickThatFires(a, 100), 5);
}

TEST(AlarmTimed, SnoozeAfterALongAlarmIsFiveMinutes) {
    AlarmSettings a;
    a.editHours("2");
    a.editMinutes("0");
    a.set();
    ASSERT_EQ(minuteTickThatFires(a, 200), 120);
    // What "5 Minutes More" does to the alarm window.
    a.chooseTimed();
    // The hours must be cleared too: with the old 2 left in place the snooze would last 125
    // minutes instead of 5.
    a.editHours("0");
    a.editMinutes("5");
    a.set();
    EXPECT_EQ(minuteTickThatFires(a, 200), 5);
}

// The clock window's local digital time, second by second from `start`.
struct Clock {
    // Keeps growing past 86400, so that a firing on the second day can be told from one on the
    // first.
    int seconds;  // since midnight of the first day
    std::string display() const {
        char text[8];
        // The remainder drops whole days. 86400 + 25500 leaves 25500, which is 7 hours and 425
        // minutes, 425 % 60 being 5: 07:05.
        const int s = seconds % 86400;
        std::snprintf(text, sizeof text, "%02d:%02d", s / 3600, s / 60 % 60);
        return text;
    }
};

int hms(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

TEST(AlarmTimeOfDay, FiresOnceWhenTheDisplayFirstShowsTheMinute) {
    struct Case {
        const char* name;
        int setAt;
        const char* hours;
        const char* minutes;
        int firesAt;  // the tick that fires, seconds since the first midnight
    };
    // An alarm set within its own minute fires on the next tick, 07:05:20 giving 07:05:21, because
    // the display already matches. Once the minute has passed, the match comes a day later, at
    // 86400 plus the time.
    const Case cases[] = {
        {"set at 07:04:30 for 07:05", hms(7, 4, 30), "07", "05", hms(7, 5, 0)},
        {"set at 07:04:59 for 07:05", hms(7, 4, 59), "07", "05", hms(7, 5, 0)},
        {"set at 07:05:20 for 07:05: the display shows it", hms(7, 5, 20), "07", "05",
         hms(7, 5, 21)},
        {"set at 07:06 for 07:05: the next day", hms(7, 6, 0), "07", "05", 86400 + hms(7, 5, 0)},
        {"set at 23:59:30 for 00:00: after midnight", hms(23, 59, 30), "00", "00",
         86400 + hms(0, 0, 0)},
        {"typed 7 and 5 without leaving the boxes", hms(6, 0, 0), "7", "5", hms(7, 5, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmSettings a;
        a.chooseTimeOfDay();
        a.editTimeHours(c.hours);
        a.editTimeMinutes(c.minutes);
        a.set();
        EXPECT_EQ(a.intervalMs(), 1000);
        int fires = 0;
        int firedAt = -1;
        // The first tick comes one interval after Set; run on for two days.
        for (Clock clock{c.setAt + 1}; clock.seconds < c.setAt + 2 * 86400; ++clock.seconds) {
            // Ticking goes on after the alarm has fired. The display shows the target for 60 ticks
            // in a row and again the next day, so an alarm that stayed armed would be counted more
            // than once.
            if (a.tick(clock.display())) {
                ++fires;
                if (firedAt < 0)
                    firedAt = clock.seconds;
            }
        }
        EXPECT_EQ(fires, 1);
        EXPECT_EQ(firedAt, c.firesAt);
    }
}

// Changing the mode after set() neither disarms the alarm nor needs another set().
TEST(AlarmTimeOfDay, TheModeIsReadAtEveryTick) {
    AlarmSettings a;
    a.chooseTimeOfDay();
    a.editTimeHours("07");
    a.editTimeMinutes("05");
    a.set();
    EXPECT_EQ(a.targetTime(), "07:05");
    a.chooseTimed();  // without Set: the next tick counts minutes instead
    // The display equals the target, but in timed mode it is not looked at; the tick only adds a
    // minute.
    EXPECT_FALSE(a.tick("07:05"));
    EXPECT_EQ(a.minuteCount(), 1);
    a.chooseTimeOfDay();
    EXPECT_TRUE(a.tick("07:05"));
}

// A new AlarmSettings starts in timed mode, and exactly one pair of boxes is enabled at a time.
TEST(AlarmTimeOfDay, TheModeButtonsEnableTheirOwnBoxes) {
    AlarmSettings a;
    EXPECT_TRUE(a.durationBoxesEnabled());
    EXPECT_FALSE(a.timeOfDayBoxesEnabled());
    a.chooseTimeOfDay();
    EXPECT_FALSE(a.form().timed);
    EXPECT_FALSE(a.durationBoxesEnabled());
    EXPECT_TRUE(a.timeOfDayBoxesEnabled());
}

TEST(AlarmPending, SwitchedOffAndOnByTheQuestions) {
    AlarmSettings a;
    EXPECT_FALSE(a.pending());
    a.editMinutes("3");
    a.set();
    a.tick("00:00");
    a.setPending(false);
    EXPECT_FALSE(a.tick("00:00"));  // no count while off
    EXPECT_EQ(a.minuteCount(), 1);
    // Switching back on keeps the count at 1, unlike set(), so two more ticks reach the target of
    // 3.
    a.setPending(true);
    EXPECT_FALSE(a.tick("00:00"));
    EXPECT_TRUE(a.tick("00:00"));
}

TEST(AlarmMessage, KeepsSeventyCharacters) {
    AlarmSettings a;
    EXPECT_EQ(a.form().message, "This is your alarm message.");
    std::string accented;
    for (int i = 0; i < 80; ++i)
        accented += "\xC3\xA9";  // é, two bytes each
    a.editMessage(accented);
    // The limit counts characters, not bytes: 70 accented letters take 140 bytes. A cut at 70
    // bytes would keep only 35 of them.
    EXPECT_EQ(a.form().message, accented.substr(0, 140));
    a.editMessage(std::string(71, 'm'));
    EXPECT_EQ(a.form().message, std::string(70, 'm'));
}

// Steps two flashers side by side, one told that sound is audible and one that it is not. The
// first tick already hides the exclamation picture, so it is visible after the even ticks, the
// same ones that ask for a sound.
TEST(ReminderFlashing, PictureEveryTickSoundEverySecondOnlyWhenAudible) {
    ReminderFlash audible;
    ReminderFlash silent;
    const bool exclaim[] = {false, true, false, true, false, true};
    for (int tick = 1; tick <= 6; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        const auto a = audible.tick(true);
        const auto s = silent.tick(false);
        EXPECT_EQ(a.exclaimVisible, exclaim[tick - 1]);
        // The pictures alternate in the same way without sound.
        EXPECT_EQ(s.exclaimVisible, exclaim[tick - 1]);
        EXPECT_EQ(a.sound, tick % 2 == 0);
        EXPECT_FALSE(s.sound);
    }
    // Every tick is counted, including those without a sound.
    EXPECT_EQ(audible.flashCount(), 6);
}

}  // namespace
}  // namespace zarv

#include "core/time_of_day.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(ReadTimeOfDay, Cases) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<TimeOfDay> time;
    };
    const Case cases[] = {
        {"hours and minutes", "14:30", TimeOfDay{14, 30, 0}},
        {"with seconds", "23:59:30", TimeOfDay{23, 59, 30}},
        {"one-digit fields", "7:5:9", TimeOfDay{7, 5, 9}},
        {"midnight", "00:00:00", TimeOfDay{0, 0, 0}},
        {"last second of the day", "23:59:59", TimeOfDay{23, 59, 59}},
        {"blanks around", "  07:30 ", TimeOfDay{7, 30, 0}},
        {"afternoon on the 12-hour clock", "2:30 pm", TimeOfDay{14, 30, 0}},
        {"12 AM is midnight", "12:15AM", TimeOfDay{0, 15, 0}},
        {"12 PM is noon", "12:15 PM", TimeOfDay{12, 15, 0}},
        {"hour 24", "24:00", std::nullopt},
        {"hour 25", "25:00", std::nullopt},
        {"minute 60", "12:60", std::nullopt},
        {"second 60", "12:30:60", std::nullopt},
        {"hours alone", "14", std::nullopt},
        {"no colon", "1430", std::nullopt},
        {"three-digit field", "014:30", std::nullopt},
        {"four fields", "1:2:3:4", std::nullopt},
        {"empty field", "14::30", std::nullopt},
        {"trailing colon", "14:30:", std::nullopt},
        {"letters", "ab:cd", std::nullopt},
        {"sign", "-1:30", std::nullopt},
        {"13 PM", "13:00 PM", std::nullopt},
        {"0 AM", "0:30 AM", std::nullopt},
        {"empty", "", std::nullopt},
        {"blank inside", "14: 30", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readTimeOfDay(c.text);
        ASSERT_EQ(read.has_value(), c.time.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *c.time) << c.text;
        }
    }
}

TEST(TimeOfDayText, TwoDigitsAField) {
    EXPECT_EQ(hhmmss({7, 5, 9}), "07:05:09");
    EXPECT_EQ(hhmmss({23, 59, 30}), "23:59:30");
    EXPECT_EQ(hhmm({7, 30, 0}), "07:30");
    EXPECT_EQ(hhmm({0, 0, 59}), "00:00");
}

}  // namespace
}  // namespace zarv

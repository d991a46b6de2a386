// What the mouse does on the clock window's controls: each clock's right-click anchor
// lands in the range the pop-up menu reads back as that clock, and moves close the menu
// except where the right-click that opened it is still held.
#include "mainwindow/clock_pointer.h"

#include <gtest/gtest.h>

#include "mainwindow/menu_rules.h"

namespace zarv {
namespace {

TEST(ClockPointer, ARightClickOpensTheMenuOfTheClockUnderThePointer) {
    struct Case {
        const char* control;
        ClockItemAction action;
        char letter;
    };
    const Case cases[] = {
        {"LC", ClockItemAction::SystemTime, 'A'},
        {"Image3", ClockItemAction::SystemTime, 'A'},
        {"GMTc", ClockItemAction::LocalZone, 'B'},
        {"GMTtime", ClockItemAction::LocalZone, 'B'},
        {"DateFrame", ClockItemAction::LocalZone, 'B'},  // the date panel over the GMT clock
        {"DateLbl", ClockItemAction::LocalZone, 'B'},
        {"Image4", ClockItemAction::LocalZone, 'B'},
        {"CC", ClockItemAction::ClockSettings, 'C'},
        {"CTime", ClockItemAction::ClockSettings, 'C'},
        {"DC", ClockItemAction::ClockSettings, 'D'},
        {"DTime", ClockItemAction::ClockSettings, 'D'},
        {"EC", ClockItemAction::ClockSettings, 'E'},
        {"ETime", ClockItemAction::ClockSettings, 'E'},
        {"FC", ClockItemAction::ClockSettings, 'F'},
        {"FTime", ClockItemAction::ClockSettings, 'F'},
        {"GC", ClockItemAction::ClockSettings, 'G'},
        {"GTime", ClockItemAction::ClockSettings, 'G'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const float anchor = clockControlRule(c.control).menuAnchor;
        ASSERT_GT(anchor, 0);
        const ClockItem item = clockItemFor(anchor);
        EXPECT_EQ(item.action, c.action);
        EXPECT_EQ(item.letter, c.letter);
    }
    // Captions, the month and the strip open no menu.
    for (const char* none : {"LocCap", "CCap", "MonthLbl", "AlmBtn", "zarvfrm", "unknown"})
        EXPECT_EQ(clockControlRule(none).menuAnchor, 0) << none;
}

TEST(ClockPointer, EachClockFaceOpensItsOwnSettings) {
    for (const char* face : {"CC", "DC", "EC", "FC", "GC"}) {
        const ClockControlRule& rule = clockControlRule(face);
        EXPECT_EQ(rule.doubleClick, DoubleClick::ClockSettings) << face;
        EXPECT_EQ(rule.clock, face[0]) << face;
    }
    EXPECT_EQ(clockControlRule("LC").doubleClick, DoubleClick::SystemTime);
    EXPECT_EQ(clockControlRule("GMTc").doubleClick, DoubleClick::LocalZone);
    EXPECT_EQ(clockControlRule("DCap").doubleClick, DoubleClick::None);
}

TEST(ClockPointer, MovesCloseTheMenu) {
    struct Case {
        const char* control;
        MoveClosesMenu closes;
    };
    const Case cases[] = {
        {"zarvfrm", MoveClosesMenu::Always},
        {"LocCap", MoveClosesMenu::Always},
        {"GCap", MoveClosesMenu::Always},
        {"DateFrame", MoveClosesMenu::Always},
        {"LC", MoveClosesMenu::UnlessRightHeld},
        {"GTime", MoveClosesMenu::UnlessRightHeld},
        {"DayLbl", MoveClosesMenu::UnlessRightHeld},
        {"YrLbl", MoveClosesMenu::Never},
        {"MonthLbl", MoveClosesMenu::Never},
        {"LocDay", MoveClosesMenu::Never},
        {"Option1", MoveClosesMenu::Never},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clockControlRule(c.control).moveCloses, c.closes) << c.control;
}

TEST(ClockPointer, MovesOverTheDateTellTodayInTheirTooltip) {
    const DateWords today = {"Wednesday", "September", "06", "2026", "06/09/2026"};
    struct Case {
        const char* control;
        const char* on;
        const char* text;
    };
    const Case cases[] = {
        {"LC", "LC", "Local Time 06/09/2026"},
        {"LocDay", "LocDay", "06/09/2026"},
        {"Image3", "Image3", "Wednesday September 06 2026"},
        {"DateLbl", "DateLbl", "September 2026"},
        {"DayLbl", "DateLbl", "September 2026"},
        {"MonthLbl", "MonthLbl", "Wednesday 06 2026"},
        {"YrLbl", "YrLbl", "Wednesday September 06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ClockControlRule& rule = clockControlRule(c.control);
        EXPECT_STREQ(rule.dateTipOn ? rule.dateTipOn : rule.name, c.on);
        EXPECT_EQ(dateTipText(rule.dateTip, today), c.text);
    }
    for (const char* none : {"CC", "GMTDay", "Xlbl", "AlmBtn"})
        EXPECT_EQ(clockControlRule(none).dateTip, DateTip::None) << none;
}

}  // namespace
}  // namespace zarv

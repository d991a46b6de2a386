#include "mainwindow/menu_rules.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(MenuRules, ClockItemByAnchor) {
    struct Case {
        const char* name;
        float anchor;
        ClockItemAction action;
        char letter;
        const char* caption;
    };
    const Case cases[] = {
        // The anchors the right-click handlers write.
        {"local clock", 100, ClockItemAction::SystemTime, 'A', " Set Time / Get Updates"},
        {"GMT clock and date panel", 1100, ClockItemAction::LocalZone, 'B',
         " Local Time Zone Settings"},
        {"clock 3", 2100, ClockItemAction::ClockSettings, 'C', " Settings for Clock 3"},
        {"clock 4", 3100, ClockItemAction::ClockSettings, 'D', " Settings for Clock 4"},
        {"clock 5, only 200 right of clock 4", 3300, ClockItemAction::ClockSettings, 'E',
         " Settings for Clock 5"},
        {"clock 6", 5080, ClockItemAction::ClockSettings, 'F', " Settings for Clock 6"},
        {"clock 7", 5200, ClockItemAction::ClockSettings, 'G', " Settings for Clock 7"},
        // The edges of the ranges.
        {"500 is still local", 500, ClockItemAction::SystemTime, 'A', " Set Time / Get Updates"},
        {"just over 500 is GMT", 500.5f, ClockItemAction::LocalZone, 'B',
         " Local Time Zone Settings"},
        {"2098.9 is GMT", 2098.9f, ClockItemAction::LocalZone, 'B', " Local Time Zone Settings"},
        {"2099 is clock 3", 2099, ClockItemAction::ClockSettings, 'C', " Settings for Clock 3"},
        {"3099 is clock 3", 3099, ClockItemAction::ClockSettings, 'C', " Settings for Clock 3"},
        {"3099.5 is clock 4", 3099.5f, ClockItemAction::ClockSettings, 'D',
         " Settings for Clock 4"},
        {"3299 is clock 5", 3299, ClockItemAction::ClockSettings, 'E', " Settings for Clock 5"},
        {"4999 is clock 5", 4999, ClockItemAction::ClockSettings, 'E', " Settings for Clock 5"},
        {"5000 is clock 6", 5000, ClockItemAction::ClockSettings, 'F', " Settings for Clock 6"},
        {"5199 is clock 7", 5199, ClockItemAction::ClockSettings, 'G', " Settings for Clock 7"},
        {"far right is clock 7", 9000, ClockItemAction::ClockSettings, 'G',
         " Settings for Clock 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClockItem item = clockItemFor(c.anchor);
        EXPECT_EQ(item.action, c.action);
        EXPECT_EQ(item.letter, c.letter);
        EXPECT_EQ(item.caption, c.caption);
    }
}

TEST(MenuRules, PlacementAboveOrLevelWithTheBottom) {
    // Screen 768 pixels high: 11520 twips. The menu is 2805 high, so it opens downwards
    // while the window's top is above 11520 - 2805 = 8715.
    struct Case {
        const char* name;
        float anchor, mainLeft, mainTop, mainHeight;
        float left, top;
    };
    const Case cases[] = {
        {"top of the screen: 80 above the window", 3300, 450, 300, 2290, 3750, 220},
        {"at the very top the menu starts above the screen", 100, 0, 0, 2290, 100, -80},
        {"one twip above the edge still opens downwards", 2100, 0, 8714, 2290, 2100, 8634},
        {"at the edge it opens upwards, bottom level with the window's", 2100, 0, 8715, 2290, 2100,
         8715 - (2800 - 2290)},
        {"low window with hidden rows", 5200, 600, 10000, 970, 5800, 10000 - (2800 - 970)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuPlacement p =
            menuPlacement(c.anchor, c.mainLeft, c.mainTop, c.mainHeight, 0, 11520);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
    }
    // On a second screen below the first, its own top counts.
    EXPECT_EQ(menuPlacement(100, 0, 11520 + 300, 2290, 11520, 11520).top, 11520 + 220);
    EXPECT_EQ(menuPlacement(100, 0, 11520 + 9000, 2290, 11520, 11520).top, 11520 + 9000 - 510);
}

TEST(MenuRules, CaptionsFollowTheClockWindow) {
    EXPECT_EQ(widthItemCaption("More Clocks"), " More Clocks");
    EXPECT_EQ(widthItemCaption("Fewer Clocks"), " Fewer Clocks");
    EXPECT_EQ(calendarItemCaption(true), " GMT/UTC Clock");
    EXPECT_EQ(calendarItemCaption(false), " Calendar");
}

TEST(MenuRules, ItemsStackWithoutOverlapInsideTheMenu) {
    // Items are 255 high; each starts at or below the end of the one above, and the last
    // ends inside the menu's client area (2805 less its frame).
    for (std::size_t i = 1; i < kMenuItems.size(); ++i) {
        SCOPED_TRACE(kMenuItems[i].name);
        EXPECT_GE(kMenuItems[i].top, kMenuItems[i - 1].top + kMenuItemHeight);
    }
    EXPECT_LE(kMenuItems.back().top + kMenuItemHeight, kMenuHeightTwips - 30);
}

}  // namespace
}  // namespace zarv

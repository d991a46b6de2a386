/*
 * Checks the help window's resize rules as plain arithmetic, with no window opened. Each table row
 * gives a size in twips and a window state, and one loop passes it to layoutHelpWindow and
 * compares the layout that comes back.
 */
#include "help/help_geometry.h"

#include <gtest/gtest.h>

namespace zarv::help {
namespace {

struct Case {
    const char* name;
    int width, height;
    WindowState state;
    int expWidth, expHeight;
    bool rollup;
    // Empty when the layout leaves the text box's height alone. Otherwise it is the corrected
    // height less 800, so 801 gives 1 and 779, sprung back to 1700, gives 900.
    std::optional<int> textHeight;
    // Both follow the corrected width, less 120 and less 435: 4599 becomes 4640, giving 4520 and
    // 4205.
    int textWidth, titleWidth;
};

const Case kCases[] = {
    {"design size", 6400, 5000, WindowState::Normal, 6400, 5000, true, 4200, 6280, 5965},
    {"narrower than 4600 springs back to 4640", 4599, 5000, WindowState::Normal, 4640, 5000, true,
     4200, 4520, 4205},
    {"exactly 4600 stays", 4600, 5000, WindowState::Normal, 4600, 5000, true, 4200, 4480, 4165},
    {"maximised keeps a narrow width", 4000, 5000, WindowState::Maximized, 4000, 5000, false, 4200,
     3880, 3565},
    {"lower than 780 springs back to 1700", 6400, 779, WindowState::Normal, 6400, 1700, true, 900,
     6280, 5965},
    {"rolled up at 780 keeps the text box", 6400, 780, WindowState::Normal, 6400, 780, true,
     std::nullopt, 6280, 5965},
    {"800 high keeps the text box", 6400, 800, WindowState::Normal, 6400, 800, true, std::nullopt,
     6280, 5965},
    {"801 high leaves one twip of text box", 6400, 801, WindowState::Normal, 6400, 801, true, 1,
     6280, 5965},
    {"minimised changes no size and disables rollup", 2000, 400, WindowState::Minimized, 2000, 400,
     false, std::nullopt, 1880, 1565},
    {"getting started height", 6400, 3200, WindowState::Normal, 6400, 3200, true, 2400, 6280, 5965},
};

TEST(HelpGeometry, ResizeRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HelpLayout l = layoutHelpWindow(c.width, c.height, c.state);
        EXPECT_EQ(l.width, c.expWidth);
        EXPECT_EQ(l.height, c.expHeight);
        EXPECT_EQ(l.rollupEnabled, c.rollup);
        EXPECT_EQ(l.textHeight, c.textHeight);
        EXPECT_EQ(l.textWidth, c.textWidth);
        EXPECT_EQ(l.barWidth, c.textWidth);
        EXPECT_EQ(l.titleWidth, c.titleWidth);
        // The filler starts where the title ends, leaving no gap.
        EXPECT_EQ(l.fillerLeft, c.titleWidth);
    }
}

}  // namespace
}  // namespace zarv::help

// The clock window's widths, its stored size repaired, and the show/hide arrows, with
// every edge of each rule on the edge.
#include "mainwindow/strip_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zarv {

void PrintTo(const StripArrows& a, std::ostream* os) {
    *os << "{upGreen " << a.upGreen << ", downGreen " << a.downGreen << ", downRed " << a.downRed
        << "}";
}

namespace {

// Arrows by the letters of those shown: U up green, D down green, R down red.
StripArrows arrows(const std::string& shown) {
    StripArrows a;
    a.upGreen = shown.find('U') != std::string::npos;
    a.downGreen = shown.find('D') != std::string::npos;
    a.downRed = shown.find('R') != std::string::npos;
    return a;
}

TEST(StripRules, AStoredSizeTooSmallIsThatOfAFirstStart) {
    struct Case {
        WindowSize stored;
        WindowSize usable;
    };
    const Case cases[] = {
        {{5489, 2290}, {5495, 2290}}, {{5490, 2290}, {5490, 2290}}, {{7625, 839}, {7625, 2290}},
        {{7625, 840}, {7625, 840}},   {{0, 0}, {5495, 2290}},       {{-300, 960}, {5495, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.width) + " x " + std::to_string(c.stored.height));
        const WindowSize s = usableSize(c.stored);
        EXPECT_EQ(s.width, c.usable.width);
        EXPECT_EQ(s.height, c.usable.height);
    }
}

TEST(StripRules, WidthsAndTheStripBesideTheLastClock) {
    struct Case {
        int width;
        bool startsWide;
        int afterPress;
    };
    const Case cases[] = {
        {5495, false, 7625}, {7500, false, 7625}, {7501, true, 7625},
        {7600, true, 7625},  {7601, true, 5495},  {7625, true, 5495},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(startsWide(c.width), c.startsWide);
        EXPECT_EQ(widthAfterPress(c.width), c.afterPress);
    }
    EXPECT_EQ(stripWidth(false).stripLeft, 5310);
    EXPECT_STREQ(stripWidth(false).widthTip, "More Clocks");
    EXPECT_EQ(stripWidth(true).stripLeft, 7440);
    EXPECT_STREQ(stripWidth(true).widthTip, "Fewer Clocks");
}

TEST(StripRules, ArrowsAtStartFollowTheStoredHeight) {
    struct Case {
        int height;
        bool analoguesHidden;
        const char* shown;
    };
    const Case cases[] = {
        {2290, false, "U"}, {2290, true, "D"},   {2042, false, "U"},   {2041, false, "U"},
        {2040, false, "U"}, {2039, false, "UR"}, {1841, false, "UR"},  {1840, false, "U"},
        {1540, false, "U"}, {1539, false, "D"},  {990, false, "D"},    {989, false, "DR"},
        {989, true, "DR"},  {1330, true, "D"},   {-4000, false, "DR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + (c.analoguesHidden ? " hidden" : ""));
        EXPECT_EQ(arrowsAtStart(c.height, c.analoguesHidden), arrows(c.shown));
    }
}

TEST(StripRules, EachArrowSetsTheHeightAndTheArrows) {
    struct Case {
        const char* name;
        StripArrow arrow;
        int height;
        bool hidden;
        const char* shown;
        bool minimised;
        int newHeight;  // 0: the height stays
        bool hiddenAfter;
        const char* shownAfter;
    };
    using A = StripArrow;
    const Case cases[] = {
        {"hide analogues from full height", A::UpGrey, 2290, false, "U", false, 1330, true, "D"},
        {"hide analogues just above 1840", A::UpGrey, 1841, false, "U", false, 881, true, "DR"},
        {"hide analogues from 1840", A::UpGrey, 1840, false, "U", false, 970, true, "DR"},
        {"hide analogues to 989", A::UpGrey, 1949, false, "U", false, 989, true, "DR"},
        {"hide analogues to 990", A::UpGrey, 1950, false, "U", false, 990, true, "D"},
        {"hide analogues keeps the days arrow", A::UpGrey, 1950, false, "UR", false, 990, true,
         "DR"},
        {"analogues hidden already", A::UpGrey, 1330, true, "D", false, 0, true, "D"},
        {"show analogues to full height", A::DownGreen, 1330, true, "D", false, 2290, false, "U"},
        {"show analogues to 2041", A::DownGreen, 1081, true, "D", false, 2041, false, "U"},
        {"show analogues to 2040", A::DownGreen, 1080, true, "D", false, 2040, false, "UR"},
        {"show digitals", A::DownGreen, 1530, false, "D", false, 1930, false, "UR"},
        {"hide digitals", A::UpGreen, 2290, false, "U", false, 1530, false, "D"},
        {"hide days", A::UpRed, 2290, false, "U", false, 1940, false, "UR"},
        {"hide days, analogues hidden", A::UpRed, 1330, true, "D", false, 960, true, "DR"},
        {"show days", A::DownRed, 1940, false, "UR", false, 2275, false, "U"},
        {"show days, analogues hidden", A::DownRed, 960, true, "DR", false, 1315, true, "D"},
        {"show days while minimised", A::DownRed, 960, true, "DR", true, 0, true, "D"},
        {"hide digitals while minimised", A::UpGreen, 2290, false, "U", true, 1530, false, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArrowPress p =
            pressArrow(c.arrow, {c.height, c.hidden, arrows(c.shown)}, c.minimised);
        EXPECT_EQ(p.resized, c.newHeight != 0);
        EXPECT_EQ(p.rows.height, c.newHeight ? c.newHeight : c.height);
        EXPECT_EQ(p.rows.analoguesHidden, c.hiddenAfter);
        EXPECT_EQ(p.rows.arrows, arrows(c.shownAfter));
    }
}

TEST(StripRules, TheClockPanelAndGreenArrowFollowTheAnalogues) {
    EXPECT_EQ(analoguePanelTop(true), -950);
    EXPECT_EQ(analoguePanelTop(false), 20);
    EXPECT_STREQ(downGreenTip(true), "show analogues");
    EXPECT_STREQ(downGreenTip(false), "show digitals");
    EXPECT_EQ(analogueArrows(arrows("UR"), true), arrows("DR"));
    EXPECT_EQ(analogueArrows(arrows("UR"), false), arrows("UR"));
}

}  // namespace
}  // namespace zarv

// The clock window's widths, its stored size repaired, and the show/hide arrows, with
// every edge of each rule on the edge.
#include "mainwindow/strip_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/state.h"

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
        const WindowSize s = usableSize(c.stored, kFalse);
        EXPECT_EQ(s.width, c.usable.width);
        EXPECT_EQ(s.height, c.usable.height);
    }
}

// A damaged file's 32767 twips would open a window mostly empty below (or beside) the
// clocks: a stored size is cut to what the clocks fill, by the rows shown.
TEST(StripRules, AStoredSizeLargerThanTheClocksFillIsCutToThem) {
    struct Case {
        WindowSize stored;
        std::int16_t analoguesHidden;
        WindowSize usable;
    };
    const Case cases[] = {
        // Every row shown: as tall as a first start.
        {{7625, 2290}, kFalse, {7625, 2290}},
        {{7625, 2291}, kFalse, {7625, 2290}},
        {{7625, 2275}, kFalse, {7625, 2275}},  // the days shown again by their arrow
        {{7625, 32767}, kFalse, {7625, 2290}},
        {{7625, 839}, kFalse, {7625, 2290}},
        {{7625, -32768}, kFalse, {7625, 2290}},
        // The faces hidden: their row less.
        {{7625, 1330}, kTrue, {7625, 1330}},
        {{7625, 1331}, kTrue, {7625, 1330}},
        {{7625, 1315}, kTrue, {7625, 1315}},
        {{7625, 32767}, kTrue, {7625, 1330}},
        {{7625, 2290}, kTrue, {7625, 1330}},
        {{7625, 839}, kTrue, {7625, 1330}},
        {{7625, 840}, kTrue, {7625, 840}},
        // A stray value hides nothing: every row.
        {{7625, 2291}, 1, {7625, 2290}},
        // Seven clocks at most.
        {{7626, 2290}, kFalse, {7625, 2290}},
        {{32767, 2290}, kFalse, {7625, 2290}},
        {{7600, 2290}, kFalse, {7600, 2290}},
        {{-32768, 32767}, kTrue, {5495, 1330}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.width) + " x " + std::to_string(c.stored.height) +
                     ", analogues hidden " + std::to_string(c.analoguesHidden));
        const WindowSize s = usableSize(c.stored, c.analoguesHidden);
        EXPECT_EQ(s.width, c.usable.width);
        EXPECT_EQ(s.height, c.usable.height);
        EXPECT_LE(s.height, tallestHeight(c.analoguesHidden));
    }
    EXPECT_EQ(tallestHeight(kFalse), kFirstRunHeightTwips);
    EXPECT_EQ(tallestHeight(kTrue), kFirstRunHeightTwips - 960);
}

TEST(StripRules, AStoredSideIsKeptWhileTheWindowHasThePixelsItMakes) {
    struct Case {
        int stored;
        int pixels;
        int frame;
        int twips;
    };
    const Case cases[] = {
        // 1988 twips inside the frame are 132.53 pixels, 1987 are 132.47.
        {2288, 133, 300, 2288}, {2287, 132, 300, 2287}, {2287, 133, 300, 2295},
        {2288, 132, 300, 2280}, {7625, 506, 30, 7625},  {7625, 507, 30, 7635},
        {0, 50, 300, 1050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " at " + std::to_string(c.pixels) + " px");
        EXPECT_EQ(storedSideTwips(c.stored, c.pixels, c.frame), c.twips);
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
        std::int16_t analoguesHidden;
        const char* shown;
    };
    const std::int16_t F = kFalse, T = kTrue, stray = 1;
    const Case cases[] = {
        {2290, F, "U"},     {2290, T, "D"},     {2042, F, "U"}, {2041, F, "U"}, {2040, F, "U"},
        {2039, F, "UR"},    {1841, F, "UR"},    {1840, F, "U"}, {1540, F, "U"}, {1539, F, "D"},
        {990, F, "D"},      {989, F, "DR"},     {989, T, "DR"}, {1330, T, "D"}, {-4000, F, "DR"},
        {2290, stray, "U"}, {1330, stray, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " hidden " + std::to_string(c.analoguesHidden));
        EXPECT_EQ(arrowsAtStart(c.height, c.analoguesHidden), arrows(c.shown));
    }
}

TEST(StripRules, EachArrowSetsTheHeightAndTheArrows) {
    struct Case {
        const char* name;
        StripArrow arrow;
        int height;
        std::int16_t hidden;
        const char* shown;
        bool minimised;
        int newHeight;  // 0: the height stays
        std::int16_t hiddenAfter;
        const char* shownAfter;
    };
    using A = StripArrow;
    const std::int16_t F = kFalse, T = kTrue, stray = 1;
    const Case cases[] = {
        {"hide analogues from full height", A::UpGrey, 2290, F, "U", false, 1330, T, "D"},
        {"hide analogues just above 1840", A::UpGrey, 1841, F, "U", false, 881, T, "DR"},
        {"hide analogues from 1840", A::UpGrey, 1840, F, "U", false, 970, T, "DR"},
        {"hide analogues to 989", A::UpGrey, 1949, F, "U", false, 989, T, "DR"},
        {"hide analogues to 990", A::UpGrey, 1950, F, "U", false, 990, T, "D"},
        {"hide analogues keeps the days arrow", A::UpGrey, 1950, F, "UR", false, 990, T, "DR"},
        {"analogues hidden already", A::UpGrey, 1330, T, "D", false, 0, T, "D"},
        {"show analogues to full height", A::DownGreen, 1330, T, "D", false, 2290, F, "U"},
        {"show analogues to 2041", A::DownGreen, 1081, T, "D", false, 2041, F, "U"},
        {"show analogues to 2040", A::DownGreen, 1080, T, "D", false, 2040, F, "UR"},
        {"show digitals", A::DownGreen, 1530, F, "D", false, 1930, F, "UR"},
        {"hide digitals", A::UpGreen, 2290, F, "U", false, 1530, F, "D"},
        {"hide days", A::UpRed, 2290, F, "U", false, 1940, F, "UR"},
        {"hide days, analogues hidden", A::UpRed, 1330, T, "D", false, 960, T, "DR"},
        {"show days", A::DownRed, 1940, F, "UR", false, 2275, F, "U"},
        {"show days, analogues hidden", A::DownRed, 960, T, "DR", false, 1315, T, "D"},
        {"show days while minimised", A::DownRed, 960, T, "DR", true, 0, T, "D"},
        {"hide digitals while minimised", A::UpGreen, 2290, F, "U", true, 1530, F, "D"},
        // A stray stored value is neither: the grey arrow does nothing, the green one only
        // turns the arrows, the red ones take the heights of hidden analogues.
        {"stray, hide analogues", A::UpGrey, 2290, stray, "U", false, 0, stray, "U"},
        {"stray, show analogues", A::DownGreen, 1330, stray, "D", false, 0, stray, "UR"},
        {"stray, hide days", A::UpRed, 2290, stray, "U", false, 960, stray, "UR"},
        {"stray, show days", A::DownRed, 960, stray, "UR", false, 1315, stray, "U"},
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

#include "core/window_fit.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(WindowFit, OnlyWhatIsLargerThanTheScreenIsCutAndMovedIn) {
    // 1280 x 800 pixels with a 25-pixel panel on top: 19200 x 11625 twips from top 375.
    const ScreenArea screen{0, 375, 19200, 11625};
    struct Case {
        const char* name;
        int width, height, left, top;
        int fitWidth, fitHeight, fitLeft, fitTop;
    };
    const Case cases[] = {
        {"1950 x 1900 pixels becomes the screen", 29250, 28500, 450, 300, 19200, 11625, 0, 375},
        {"a window that fits stays where it is", 7625, 2290, 450, 300, 7625, 2290, 450, 300},
        {"partly off the screen but small enough stays", 7625, 2290, 18000, -600, 7625, 2290, 18000,
         -600},
        {"exactly the screen's width stays", 19200, 2290, 30, 300, 19200, 2290, 30, 300},
        {"one twip wider is cut", 19201, 2290, 30, 300, 19200, 2290, 0, 300},
        {"only too high: the height is cut, the left kept", 7625, 12000, 450, 900, 7625, 11625, 450,
         375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        s.windowWidth = static_cast<std::int16_t>(c.width);
        s.windowHeight = static_cast<std::int16_t>(c.height);
        s.windowLeft = c.left;
        s.windowTop = c.top;
        fitWindowToScreen(s, screen);
        EXPECT_EQ(s.windowWidth, c.fitWidth);
        EXPECT_EQ(s.windowHeight, c.fitHeight);
        EXPECT_EQ(s.windowLeft, c.fitLeft);
        EXPECT_EQ(s.windowTop, c.fitTop);
    }
}

TEST(WindowFit, ARectangleIsMovedTheLeastThatPutsItWhollyOnTheScreen) {
    // 1280 x 800 pixels with a 25-pixel panel on top.
    const ScreenArea screen{0, 25, 1280, 775};
    struct Case {
        const char* name;
        WindowRect wanted;
        WindowRect fitted;
    };
    const Case cases[] = {
        {"wholly inside stays", {100, 200, 170, 187}, {100, 200, 170, 187}},
        {"touching the right and bottom edges stays", {1110, 613, 170, 187}, {1110, 613, 170, 187}},
        {"one pixel past the right edge comes back one", {1111, 300, 170, 187}, {1110, 300, 170, 187}},
        {"one pixel past the bottom edge comes back one", {300, 614, 170, 187}, {300, 613, 170, 187}},
        {"a menu five pixels above the panel's edge opens below it", {60, 20, 170, 187},
         {60, 25, 170, 187}},
        {"above the screen's top comes to the free area's top", {60, -5, 170, 187}, {60, 25, 170, 187}},
        {"left of the screen comes to its left edge", {-451, 300, 510, 155}, {0, 300, 510, 155}},
        {"off every edge comes to the nearest corner", {-3000, 5000, 510, 155}, {0, 645, 510, 155}},
        {"exactly the area's size fills it", {40, 40, 1280, 775}, {0, 25, 1280, 775}},
        {"wider than the area starts at its left edge", {300, 100, 1500, 155}, {0, 100, 1500, 155}},
        {"higher than the area starts at its top", {300, 100, 510, 900}, {300, 25, 510, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect r = fitRectInArea(c.wanted, screen);
        EXPECT_EQ(r.left, c.fitted.left);
        EXPECT_EQ(r.top, c.fitted.top);
        EXPECT_EQ(r.width, c.fitted.width);
        EXPECT_EQ(r.height, c.fitted.height);
    }
}

TEST(WindowFit, ASecondScreenIsFittedOnItsOwnPlaceAndNoScreenLeavesTheRectangle) {
    // A second screen right of the first one.
    const ScreenArea right{1280, 0, 1024, 768};
    const WindowRect r = fitRectInArea({1200, 700, 200, 100}, right);
    EXPECT_EQ(r.left, 1280);
    EXPECT_EQ(r.top, 668);
    const WindowRect kept = fitRectInArea({-500, -500, 200, 100}, {0, 0, 0, 0});
    EXPECT_EQ(kept.left, -500);
    EXPECT_EQ(kept.top, -500);
}

TEST(WindowFit, TheShareOnTheScreenIsCountedInHundredthsRoundedDown) {
    const ScreenArea screen{0, 25, 1280, 775};
    struct Case {
        const char* name;
        WindowRect r;
        int percent;
    };
    const Case cases[] = {
        {"wholly inside", {100, 100, 510, 155}, 100},
        {"half past the left edge", {-255, 100, 510, 155}, 50},
        {"a 59 x 60 corner of a 510 x 155 window", {-451, 740, 510, 155}, 4},
        {"a fifth past the left edge is 80", {-20, 100, 100, 100}, 80},
        {"one pixel more is 79", {-21, 100, 100, 100}, 79},
        {"under the panel counts as outside", {100, 0, 100, 100}, 75},
        {"off every screen", {-3000, 5000, 510, 155}, 0},
        {"no surface", {100, 100, 0, 155}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percentInArea(c.r, screen), c.percent);
    }
}

}  // namespace
}  // namespace zarv

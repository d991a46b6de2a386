#include "daylight/sunlight.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarv {
namespace {

TEST(NightOverlay, TopByMonth) {
    struct Case {
        int month;
        int top;
    };
    // Written out from the design: the night is pulled up most in June.
    const Case cases[] = {
        {1, -110},
        {2, -250},
        {3, -470},
        {4, -780},
        {5, -900},
        {6, -1025},
        {7, -900},
        {8, -780},
        {9, -470},
        {10, -250},
        {11, -110},
        {12, -5},
        // An unreadable month counts as June.
        {0, -1025},
        {13, -1025},
        {-1, -1025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("month " + std::to_string(c.month));
        EXPECT_EQ(nightOverlayTop(c.month), c.top);
    }
}

TEST(NightOverlay, LeftByHour) {
    const int expected[24] = {-130,  -260,  -390,  -540,  -720,  -850,  -990,  -1150,
                              -1250, -1400, -1540, -1650, -1750, -1860, -1990, -2130,
                              -2260, -2390, -2580, -2710, -2850, -3000, -3100, -3200};
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE("hour " + std::to_string(h));
        EXPECT_EQ(nightOverlayLeft(h), expected[h]);
        if (h > 0) {
            // Darkness moves west, 100 to 190 twips an hour.
            const int step = expected[h - 1] - nightOverlayLeft(h);
            EXPECT_GE(step, 100);
            EXPECT_LE(step, 190);
        }
    }
    EXPECT_EQ(nightOverlayLeft(24), -130);
    EXPECT_EQ(nightOverlayLeft(-1), -130);
}

TEST(NightOverlay, HourFromTheGmtClock) {
    struct Case {
        const char* shown;
        int hour;
    };
    const Case cases[] = {
        {"00:00", 0},
        {"07:45", 7},
        {"12:00", 12},
        {"23:59", 23},
        {"24:00", 0},  // above 23 counts
                       // as 0
        {"99:99", 0},
        {"", 0},
        {"ab:cd", 0},
        {"7:05", 7},
        {" 9:00", 9},
        {"1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.shown + "\"");
        EXPECT_EQ(utcHourOf(c.shown), c.hour);
    }
}

// A screen of 1280 x 1024 pixels and the window's outer size, twips.
constexpr TwipsSize kScreen{19200, 15360};
constexpr TwipsSize kWindow{3000, 1485};
constexpr TwipsPoint kClock{1500, 600};

TEST(DaylightMapPlace, OffScreenAndFirstRunRules) {
    const int maxLeft = kScreen.width - kWindow.width + 100;   // 16300
    const int maxTop = kScreen.height - kWindow.height + 100;  // 13975
    const TwipsPoint rejected{kClock.left + 2260, kClock.top + 300};
    const TwipsPoint firstRun{kClock.left + 2260, kClock.top + 330};
    struct Case {
        const char* name;
        TwipsPoint stored;
        TwipsPoint opens;
    };
    const Case cases[] = {
        {"first run, nothing stored", {0, 0}, firstRun},
        {"a stored place is kept", {4000, 2500}, {4000, 2500}},
        {"left -150 is off the left edge", {-150, 2500}, rejected},
        {"left -100 is kept", {-100, 2500}, {-100, 2500}},
        {"left -101 is off the left edge", {-101, 2500}, rejected},
        {"top -100 is kept", {4000, -100}, {4000, -100}},
        {"top -101 is off the top edge", {4000, -101}, rejected},
        {"right edge 100 over the screen is kept", {maxLeft, 2500}, {maxLeft, 2500}},
        {"right edge 101 over the screen", {maxLeft + 1, 2500}, rejected},
        {"bottom edge 100 below the screen is kept", {4000, maxTop}, {4000, maxTop}},
        {"bottom edge 101 below the screen", {4000, maxTop + 1}, rejected},
        {"left 0 alone is a stored place", {0, 2500}, {0, 2500}},
        {"top 0 alone is a stored place", {4000, 0}, {4000, 0}},
        {"a place saved on a larger screen", {30000, 20000}, rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(daylightMapPlace(c.stored, kScreen, kWindow, kClock), c.opens);
    }
}

TEST(DaylightMapPlace, ARejectedPlaceLandingOnTheCornerCountsAsUnsaved) {
    // The clock window hangs off the top left so far that its fallback is 0, 0.
    const TwipsPoint clock{-2260, -300};
    EXPECT_EQ(daylightMapPlace({-500, 0}, kScreen, kWindow, clock), (TwipsPoint{0, 30}));
}

struct Harness {
    AppSettings settings;
    RunState run;
    AppContext context;
    std::vector<std::string> sounds;
    std::string gmtShown = "10:20";
    int reads = 0;
    Sunlight sun;

    Harness()
        : context(makeContext()),
          sun(
              context, [this](const std::string& f) { sounds.push_back(f); },
              [this] {
                  ++reads;
                  return gmtShown;
              }) {}

    AppContext makeContext() {
        AppContext c;
        c.settings = &settings;
        c.run = &run;
        return c;
    }
};

TEST(Sunlight, LoadingPlacesTheNightAtOnceAndTheWindowByTheRules) {
    Harness h;
    h.settings.daylightMapLeft = -150;
    h.settings.daylightMapTop = 2000;
    const TwipsPoint place = h.sun.load(kScreen, kWindow, kClock);
    EXPECT_EQ(place, (TwipsPoint{kClock.left + 2260, kClock.top + 300}));
    EXPECT_EQ(h.sounds, std::vector<std::string>{"b.wav"});
    EXPECT_EQ(h.sun.view().overlayLeft, -1540);  // 10 UTC
    EXPECT_EQ(h.sun.counter(), 60);
    EXPECT_EQ(h.sun.utcHour(), 10);
    // Placing does not touch what is stored; closing does.
    EXPECT_EQ(h.settings.daylightMapLeft, -150);
}

TEST(Sunlight, SeaColourFromTheSettingsOrNavy) {
    {
        Harness h;
        h.sun.load(kScreen, kWindow, kClock);
        EXPECT_EQ(h.sun.view().seaColour, 0x00800000);  // navy (0, 0, 128)
    }
    {
        Harness h;
        h.settings.daylightMapBackColour = 0x000000FF;  // red
        h.sun.load(kScreen, kWindow, kClock);
        EXPECT_EQ(h.sun.view().seaColour, 0x000000FF);
    }
}

TEST(Sunlight, ActivationSetsTheSeasonAndPlacesTheNight) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    h.gmtShown = "21:00";
    struct Case {
        int month;
        int top;
    };
    for (const Case& c : {Case{12, -5}, Case{6, -1025}, Case{3, -470}, Case{9, -470}}) {
        SCOPED_TRACE("month " + std::to_string(c.month));
        h.sun.activate(c.month);
        EXPECT_EQ(h.sun.view().overlayTop, c.top);
        EXPECT_EQ(h.sun.view().overlayLeft, -3000);
        EXPECT_EQ(h.sun.counter(), 60);
    }
}

TEST(Sunlight, EveryFifthTickReadsTheGmtClock) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);  // counter 60
    h.reads = 0;
    std::vector<int> readAt;
    for (int n = 1; n <= 61; ++n) {
        const int before = h.reads;
        h.sun.tick();
        if (h.reads != before)
            readAt.push_back(h.sun.counter());
    }
    // The counter wraps from 60 to 1; the clock is read at 5, 10, ... 60 and 5 is not
    // yet reached again after the wrap.
    EXPECT_EQ(readAt, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(h.sun.counter(), 1);
}

TEST(Sunlight, MidnightWithinFiveSeconds) {
    Harness h;
    h.gmtShown = "23:59";
    h.sun.load(kScreen, kWindow, kClock);
    EXPECT_EQ(h.sun.view().overlayLeft, -3200);
    h.gmtShown = "00:00";
    int ticks = 0;
    bool moved = false;
    while (!moved && ticks < 10) {
        moved = h.sun.tick();
        ++ticks;
        if (!moved) {
            EXPECT_EQ(h.sun.view().overlayLeft, -3200);
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(h.sun.view().overlayLeft, -130);
    // The same hour again leaves the picture where it is.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(h.sun.tick());
}

TEST(Sunlight, APressRefreshesAtOnce) {
    Harness h;
    h.gmtShown = "05:10";
    h.sun.load(kScreen, kWindow, kClock);
    h.sun.tick();  // counter 1
    h.sun.tick();  // counter 2
    h.gmtShown = "06:00";
    EXPECT_TRUE(h.sun.refresh());
    EXPECT_EQ(h.sun.view().overlayLeft, -990);
    EXPECT_EQ(h.sun.counter(), 60);
}

TEST(Sunlight, SwatchesStoreTheirColour) {
    struct Case {
        int index;
        Colour colour;  // 0x00BBGGRR
    };
    const Case cases[] = {
        {2, 0x00400000}, {3, 0x00800000}, {4, 0x00FF0000}, {5, 0x00808000},  {6, 0x00FFFF00},
        {7, 0x00FF00FF}, {8, 0x000000FF}, {9, 0x000080FF}, {10, 0x0000FFFF}, {11, 0x0000FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swatch " + std::to_string(c.index));
        EXPECT_EQ(swatchColour(c.index), c.colour);
        Harness h;
        h.sun.load(kScreen, kWindow, kClock);
        h.sun.swatchChosen(c.index);
        EXPECT_EQ(h.sun.view().seaColour, c.colour);
        EXPECT_EQ(h.settings.daylightMapBackColour, c.colour);
    }
    Harness h;
    h.sun.swatchChosen(12);
    EXPECT_EQ(h.settings.daylightMapBackColour, 0);
}

TEST(Sunlight, ClosingKeepsThePlaceForTheNextOpening) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    h.sun.closed({5115, 3300});
    EXPECT_EQ(h.settings.daylightMapLeft, 5115);
    EXPECT_EQ(h.settings.daylightMapTop, 3300);
    Harness again;
    again.settings = h.settings;
    EXPECT_EQ(again.sun.load(kScreen, kWindow, kClock), (TwipsPoint{5115, 3300}));
}

TEST(Palette, OpensBelowRightOfTheMap) {
    EXPECT_EQ(palettePlace({4000, 2500}), (TwipsPoint{4500, 2800}));
}

}  // namespace
}  // namespace zarv

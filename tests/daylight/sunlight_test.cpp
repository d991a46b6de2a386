/*
 * Checks the daylight map's logic without a window: where it opens, when the night is worked out
 * again, which sea colour it shows and what it stores. A harness hands the logic its settings, a
 * sound recorder and a clock that tests move by hand and that counts its reads. A test loads the
 * map before it ticks, activates or refreshes it, then reads the night and colour from the view.
 * Closing writes the place into the settings, where the next load finds it.
 */
#include "daylight/sunlight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/test_context.h"
#include "support/utc_time.h"

namespace zarv {
namespace {

// A screen of 1280 x 1024 pixels and the window's outer size, twips.
constexpr TwipsSize kScreen{19200, 15360};
constexpr TwipsSize kWindow{3000, 1485};
constexpr TwipsPoint kClock{1500, 600};

TEST(DaylightMapPlace, OffScreenAndFirstRunRules) {
    // A window may hang 100 twips over any edge of the screen, and these are the furthest left and
    // top values still accepted.
    const int maxLeft = kScreen.width - kWindow.width + 100;   // 16300
    const int maxTop = kScreen.height - kWindow.height + 100;  // 13975
    // With the clock window at 1500, 600 a rejected place becomes 3760, 900 and a first run 3760,
    // 930. The 30 twips between them let each case show which rule was applied.
    const TwipsPoint rejected{kClock.left + 2260, kClock.top + 300};
    const TwipsPoint firstRun{kClock.left + 2260, kClock.top + 330};
    struct Case {
        const char* name;
        TwipsPoint stored;
        TwipsPoint opens;
    };
    // Limits are tested in pairs, the last value kept and the first one rejected. Only 0, 0
    // together means nothing stored; a zero in one coordinate is an ordinary place.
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
    // Left -500 is rejected and the fallback comes to -2260 + 2260 = 0 and -300 + 300 = 0. That
    // equals the unsaved mark, so the first-run rule then gives 0, -300 + 330 = 30. The off-screen
    // check therefore has to run before the unsaved one.
    EXPECT_EQ(daylightMapPlace({-500, 0}, kScreen, kWindow, clock), (TwipsPoint{0, 30}));
}

const std::int64_t kDecember15 = utcSeconds(2026, 12, 15, 10, 20);
constexpr std::int64_t kHour = 3600;

// Sunlight comes last among the members because its callbacks use the sounds, the time and the
// read count, which must exist first.
struct Harness : TestContext {
    std::vector<std::string> sounds;
    std::int64_t utc = kDecember15;
    int reads = 0;
    Sunlight sun;

    Harness()
        : sun(
              context, [this](const std::string& f) { sounds.push_back(f); },
              [this] {
                  // Counting reads shows when the logic asks for the time, even if the night would
                  // look the same.
                  ++reads;
                  return utc;
              }) {}
};

// Black pixels of a night picture.
int blackPixels(const NightPicture& night) {
    int n = 0;
    for (int y = 0; y < NightPicture::kHeight; ++y)
        for (int x = 0; x < NightPicture::kWidth; ++x)
            n += night.black(x, y) ? 1 : 0;
    return n;
}

TEST(Sunlight, LoadingPlacesTheNightAtOnceAndTheWindowByTheRules) {
    Harness h;
    h.settings.daylightMapLeft = -150;
    h.settings.daylightMapTop = 2000;
    const TwipsPoint place = h.sun.load(kScreen, kWindow, kClock);
    EXPECT_EQ(place, (TwipsPoint{kClock.left + 2260, kClock.top + 300}));
    // The logic names the bare file; adding the application folder is left to whoever supplies the
    // callback.
    EXPECT_EQ(h.sounds, std::vector<std::string>{"b.wav"});
    EXPECT_EQ(h.sun.placedFor(), kDecember15);
    // At 60 the next tick wraps to 1, so a full five ticks pass before the time is read again.
    EXPECT_EQ(h.sun.counter(), 60);
    // About half the Earth is dark, and more of it in the northern winter.
    const int black = blackPixels(h.sun.view().night);
    EXPECT_GT(black, NightPicture::kWidth * NightPicture::kHeight / 3);
    EXPECT_LT(black, NightPicture::kWidth * NightPicture::kHeight * 2 / 3);
    // Placing does not touch what is stored; closing does.
    EXPECT_EQ(h.settings.daylightMapLeft, -150);
}

TEST(Sunlight, SeaColourFromTheSettingsOrNavy) {
    {
        Harness h;
        h.sun.load(kScreen, kWindow, kClock);
        // Blue is the third byte from the right in 0x00BBGGRR, and 0x80 is 128.
        EXPECT_EQ(h.sun.view().seaColour, 0x00800000);  // navy (0, 0, 128)
    }
    {
        Harness h;
        h.settings.daylightMapBackColour = 0x000000FF;  // red
        h.sun.load(kScreen, kWindow, kClock);
        EXPECT_EQ(h.sun.view().seaColour, 0x000000FF);
    }
}

TEST(Sunlight, ActivationPlacesTheNightForTheTimeThen) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    const NightPicture before = h.sun.view().night;
    h.utc += 6 * kHour;
    h.sun.activate();
    EXPECT_EQ(h.sun.placedFor(), kDecember15 + 6 * kHour);
    EXPECT_EQ(h.sun.counter(), 60);
    EXPECT_FALSE(h.sun.view().night.looksLike(before));
}

TEST(Sunlight, EveryFifthTickReadsTheTime) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);  // counter 60
    // Loading reads the time itself, and that read must not be counted as a tick's.
    h.reads = 0;
    std::vector<int> readAt;
    // Of the 61 ticks, the first wraps the counter from 60 to 1, the next 59 bring it back to 60
    // and the last wraps it again.
    for (int n = 1; n <= 61; ++n) {
        const int before = h.reads;
        h.sun.tick();
        if (h.reads != before)
            readAt.push_back(h.sun.counter());
    }
    // The counter wraps from 60 to 1; the time is read at 5, 10, ... 60 and 5 is not yet
    // reached again after the wrap.
    EXPECT_EQ(readAt, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(h.sun.counter(), 1);
}

TEST(Sunlight, TheNightMovesWestOnTheFifthTick) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    const NightPicture before = h.sun.view().night;
    // Half an hour later the sun stands 7.5 degrees (4.5 pixels) further west.
    h.utc += kHour / 2;
    for (int n = 1; n <= 4; ++n) {
        // The result of a tick says whether the night changed, so a caller redraws only when it is
        // true.
        EXPECT_FALSE(h.sun.tick()) << "tick " << n;
        EXPECT_TRUE(h.sun.view().night.looksLike(before));
    }
    EXPECT_TRUE(h.sun.tick());
    // On the equator row the sunrise line (night to its west, day to its east) moved west.
    const int row = NightPicture::kHeight / 2;
    // Twilight counts as not yet day, so the line is where full day begins. The search starts at
    // column 1 because it looks at the neighbour to the left, and -1 means the row has no such
    // step.
    auto sunriseLine = [row](const NightPicture& n) {
        for (int x = 1; x < NightPicture::kWidth; ++x)
            if (n.light(x - 1, row) != Light::Day && n.light(x, row) == Light::Day)
                return x;
        return -1;
    };
    const int was = sunriseLine(before);
    const int is = sunriseLine(h.sun.view().night);
    ASSERT_GT(was, 0);
    // The shift of 4.5 pixels lands on whole columns, so it shows as 4 or 5.
    EXPECT_GE(was - is, 4);
    EXPECT_LE(was - is, 5);
    // The same time again is no change.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(h.sun.tick());
}

TEST(Sunlight, APressRefreshesAtOnce) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    h.sun.tick();  // counter 1
    // Moves the counter away from 60, so that finding 60 after the refresh proves it was set back.
    h.sun.tick();  // counter 2
    h.utc += kHour;
    EXPECT_TRUE(h.sun.refresh());
    EXPECT_EQ(h.sun.placedFor(), kDecember15 + kHour);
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
    // There is no swatch 12: the call changes nothing and the stored colour keeps its initial 0.
    h.sun.swatchChosen(12);
    EXPECT_EQ(h.settings.daylightMapBackColour, 0);
}

TEST(Sunlight, ClosingKeepsThePlaceForTheNextOpening) {
    Harness h;
    h.sun.load(kScreen, kWindow, kClock);
    h.sun.closed({5115, 3300});
    EXPECT_EQ(h.settings.daylightMapLeft, 5115);
    EXPECT_EQ(h.settings.daylightMapTop, 3300);
    // A new harness shares nothing with the first, so the settings copied next are the one way the
    // place can reach it.
    Harness again;
    again.settings = h.settings;
    EXPECT_EQ(again.sun.load(kScreen, kWindow, kClock), (TwipsPoint{5115, 3300}));
}

TEST(Palette, OpensBelowRightOfTheMap) {
    EXPECT_EQ(palettePlace({4000, 2500}), (TwipsPoint{4500, 2800}));
}

}  // namespace
}  // namespace zarv

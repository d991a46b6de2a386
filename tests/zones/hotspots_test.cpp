/*
 * Checks the table kMapHotspots and the lookup hotspotAt, which turns a point in twips into the
 * rectangle that takes a press there. One case works from the table's own numbers, searching for
 * points that lie in a single rectangle, so its expected answers need no knowledge of the
 * stacking. Another presses fixed points where rectangles overlap or where none lies. The other
 * cases read the table alone and pin its offsets, names, click behaviour and some whole rows, so
 * an edit to the table usually needs a matching edit here.
 */
#include "zones/hotspots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zarv {
namespace {

TEST(MapHotspots, PressInsideOneRectangleOnlyGivesItsOffset) {
    // For every hotspot, look for a pixel centre that no other rectangle covers: whatever
    // the stacking order, a press there must give this hotspot. Four rectangles lie wholly
    // over others; the stacking cases below press them.
    const std::set<std::string> covered = {"Image85", "Image78", "Image71", "Image43"};
    std::set<std::string> withoutOwnPoint;
    for (std::size_t row = 0; row < kMapHotspots.size(); ++row) {
        const MapHotspot& h = kMapHotspots[row];
        bool found = false;
        // A pixel is 15 twips wide, and + 7 lands near its middle: Image9, with left 480 and width
        // 165, is probed at x 487, 502 and so on up to 637. Testing found in both loops ends the
        // search at the first usable point.
        for (int y = h.top + 7; y < h.top + h.height && !found; y += 15) {
            for (int x = h.left + 7; x < h.left + h.width && !found; x += 15) {
                int covering = 0;
                for (const MapHotspot& other : kMapHotspots) {
                    // Left and top edges belong to a rectangle, right and bottom edges do not:
                    // Image3, with left 0 and width 465, covers x 0 to 464. hotspotAt has to draw
                    // its edges the same way.
                    if (x >= other.left && x < other.left + other.width && y >= other.top &&
                        y < other.top + other.height)
                        ++covering;
                }
                // The count includes h itself, so 1 means that h lies here alone.
                if (covering != 1)
                    continue;
                found = true;
                const MapHotspot* hit = hotspotAt(x, y);
                ASSERT_NE(hit, nullptr) << h.control << " at " << x << ", " << y;
                EXPECT_STREQ(hit->control, h.control) << x << ", " << y;
                EXPECT_EQ(hit->offsetHours, h.offsetHours) << h.control;
            }
        }
        if (!found)
            withoutOwnPoint.insert(h.control);
    }
    // Comparing whole sets fails both ways: when another rectangle becomes wholly covered, and
    // when one of the four gains a point of its own.
    EXPECT_EQ(withoutOwnPoint, covered);
}

TEST(MapHotspots, OverlapsFollowTheStackingOrder) {
    struct Case {
        const char* name;
        int x, y;             // twips on Map
        const char* control;  // nullptr: bare picture
        float offset;
    };
    // Several points sit right at an edge. Image9 covers x 480 to 644, so 640 is still inside it
    // while 645 already falls to Image10; 470 lies between the last column of Image3, 464, and
    // 480.
    const Case cases[] = {
        {"Image9 (-8) stands above Image10 (-7)", 640, 100, "Image9", -8.0f},
        {"right edge of Image9 belongs to Image10", 645, 100, "Image10", -7.0f},
        {"Image85 (-6) above Image10 (-7) and Image11 (-6)", 900, 400, "Image85", -6.0f},
        {"Image13 (-5) above Image11 (-6)", 1150, 500, "Image13", -5.0f},
        {"Image15 (-4) above Image82 (-5)", 1445, 1000, "Image15", -4.0f},
        {"Image8 (-7) above Image7 (-8)", 500, 1340, "Image8", -7.0f},
        {"Image6 (-9) above Image7 (-8)", 500, 2000, "Image6", -9.0f},
        {"Image74 (+3.5) above Image34 (+3)", 3815, 1200, "Image74", 3.5f},
        {"Image55 (+8) above Image52 (+5.5)", 4500, 600, "Image55", 8.0f},
        {"Image27 (+1) above Image25 (0)", 2900, 1000, "Image27", 1.0f},
        {"Image65 (+12) above Image62 (+10)", 5700, 1550, "Image65", 12.0f},
        {"Image67 (+11) above Image62 (+10)", 5780, 1700, "Image67", 11.0f},
        {"Image61 (+9.5) above Image57 (+8)", 5315, 2000, "Image61", 9.5f},
        {"Image26 (0) above Image79 (0)", 2800, 100, "Image26", 0.0f},
        {"Image78 (+5) above Image43 (+4.5)", 4100, 750, "Image78", 5.0f},
        {"Image43 (+4.5) where Image78 does not reach", 4000, 750, "Image43", 4.5f},
        {"Image71 (-4) above Image17 (-3)", 1500, 2550, "Image71", -4.0f},
        {"last twip column of Image3", 464, 100, "Image3", -9.0f},
        {"gap between Image3 and Image9", 470, 100, nullptr, 0.0f},
        {"sea east of New Zealand", 6050, 1800, nullptr, 0.0f},
        {"left of the picture", -1, 100, nullptr, 0.0f},
        {"below every rectangle", 2000, 2800, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        const MapHotspot* hit = hotspotAt(c.x, c.y);
        if (c.control == nullptr) {
            // The streamed text is evaluated when the check fails, and then hit is not null, so
            // reading its control here is sound.
            EXPECT_EQ(hit, nullptr) << c.name << ": got " << hit->control;
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_STREQ(hit->control, c.control) << c.name;
        EXPECT_EQ(hit->offsetHours, c.offset) << c.name;
    }
}

TEST(MapHotspots, OffsetsAreTheWholeHoursAndFourHalfHours) {
    std::set<float> expected;
    for (int h = -11; h <= 12; ++h)
        expected.insert(static_cast<float>(h));
    for (float half : {3.5f, 4.5f, 5.5f, 9.5f})
        expected.insert(half);
    // Many rectangles share an offset and the set folds them together, leaving 24 whole hours and
    // 4 half hours. Halves are exact in a float, so comparing for equality works.
    std::set<float> offsets;
    for (const MapHotspot& h : kMapHotspots)
        offsets.insert(h.offsetHours);
    EXPECT_EQ(offsets, expected);
}

TEST(MapHotspots, NamesAreUniqueAndOnlyImage87WaitsForTheClick) {
    std::set<std::string> names;
    for (const MapHotspot& h : kMapHotspots) {
        EXPECT_TRUE(names.insert(h.control).second) << h.control;
        // Comparing the two conditions with each other tests both directions: Image87 must react
        // to Click, and another name must not.
        EXPECT_EQ(h.reactsTo == HotspotEvent::Click, std::string(h.control) == "Image87")
            << h.control;
    }
    EXPECT_EQ(names.size(), 78u);
}

TEST(MapHotspots, RowsMatchTheDrawnLayout) {
    // A few rows typed again from the layout drawing, first, middle and last.
    struct Row {
        // Position in kMapHotspots, whose last index is 77. Inserting or moving a row there shifts
        // the positions expected here.
        std::size_t index;
        const char* control;
        int left, top, width, height;
        float offset;
    };
    const Row rows[] = {
        {0, "Image9", 480, 0, 165, 915, -8.0f},      {2, "Image87", 3210, 2400, 315, 195, 2.0f},
        {18, "Image74", 3810, 1140, 375, 225, 3.5f}, {58, "Image27", 2790, 428, 405, 1560, 1.0f},
        {75, "Image5", 0, 1500, 285, 735, -11.0f},   {77, "Image3", 0, 0, 465, 885, -9.0f},
    };
    for (const Row& r : rows) {
        const MapHotspot& h = kMapHotspots[r.index];
        EXPECT_STREQ(h.control, r.control);
        EXPECT_EQ(h.left, r.left) << r.control;
        EXPECT_EQ(h.top, r.top) << r.control;
        EXPECT_EQ(h.width, r.width) << r.control;
        EXPECT_EQ(h.height, r.height) << r.control;
        EXPECT_EQ(h.offsetHours, r.offset) << r.control;
    }
}

}  // namespace
}  // namespace zarv

// Stand-in for the map's hotspot table until it is merged.
#include "zones/hotspots.h"

namespace zarv {

// Hands out one shared, read-only table by reference, so callers can keep pointers to its rows
// until static objects are destroyed at program exit. The size 78 is part of the return type, so
// adding or removing a hotspot means changing it here, on the local and in the declaration
// together.
const std::array<Hotspot, 78>& hotspots() {
    // Built once, on the first call; since C++11 concurrent first calls wait for that to finish.
    // The outer braces belong to std::array and the inner ones to the array it wraps, which the
    // braced rows need in order to compile. Extra rows are a compile error, but missing ones are
    // silently filled with default entries. Row order matters because hotspotAt takes the first
    // match, so re-sorting can change which hotspot wins where rectangles overlap.
    static const std::array<Hotspot, 78> table = {{
        {"Image9", 480, 0, 165, 915, -8.0f, false},
        {"Image26", 2720, 0, 420, 500, 0.0f, false},
        {"Image87", 3210, 2400, 315, 195, 2.0f, true},
        {"Image85", 840, 360, 195, 165, -6.0f, false},
        {"Image15", 1440, 960, 375, 915, -4.0f, false},
        {"Image86", 4350, 2160, 465, 225, 7.0f, false},
        {"Image8", 480, 960, 225, 405, -7.0f, false},
        {"Image13", 1110, 0, 315, 1305, -5.0f, false},
        {"Image84", 5250, 1200, 285, 195, 9.0f, false},
        {"Image83", 5190, 1470, 405, 285, 9.0f, false},
        {"Image2", 5100, 60, 225, 225, 11.0f, false},
        {"Image82", 1170, 930, 285, 975, -5.0f, false},
        {"Image81", 3510, 0, 195, 105, 1.0f, false},
        {"Image80", 3180, 0, 375, 345, 1.0f, false},
        {"Image79", 2490, 0, 675, 375, 0.0f, false},
        {"Image78", 4080, 630, 195, 465, 5.0f, false},
        {"Image77", 3840, 30, 255, 675, 5.0f, false},
        {"Image76", 5040, 330, 225, 315, 10.0f, false},
        {"Image74", 3810, 1140, 375, 225, 3.5f, false},
        {"Image73", 4590, 1110, 135, 195, 6.0f, false},
        {"Image72", 5250, 1350, 465, 165, 11.0f, false},
        {"Image71", 1440, 2490, 165, 105, -4.0f, false},
        {"Image70", 5220, 300, 195, 285, 11.0f, false},
        {"Image69", 5100, 570, 465, 255, 9.0f, false},
        {"Image67", 5760, 1620, 225, 375, 11.0f, false},
        {"Image66", 5850, 2100, 255, 615, 12.0f, false},
        {"Image65", 5670, 1200, 495, 375, 12.0f, false},
        {"Image64", 5280, 0, 735, 1005, 12.0f, false},
        {"Image63", 5100, 990, 525, 255, 10.0f, false},
        {"Image62", 5550, 1500, 255, 1245, 10.0f, false},
        {"Image61", 5310, 1770, 255, 1005, 9.5f, false},
        {"Image60", 4860, 2400, 375, 225, 9.0f, false},
        {"Image59", 4620, 960, 285, 765, 7.0f, false},
        {"Image58", 4800, 30, 255, 405, 9.0f, false},
        {"Image57", 4710, 690, 615, 1755, 8.0f, false},
        {"Image56", 4560, 0, 345, 525, 8.0f, false},
        {"Image55", 4410, 450, 645, 285, 8.0f, false},
        {"Image54", 4260, 0, 315, 495, 7.0f, false},
        {"Image53", 4020, 0, 345, 645, 6.0f, false},
        {"Image52", 4290, 540, 435, 555, 5.5f, false},
        {"Image51", 4200, 1080, 375, 345, 5.5f, false},
        {"Image49", 4080, 1410, 405, 255, 5.5f, false},
        {"Image47", 4170, 1620, 465, 285, 6.0f, false},
        {"Image45", 3840, 1770, 375, 225, 5.0f, false},
        {"Image44", 3900, 1950, 465, 285, 4.5f, false},
        {"Image43", 3990, 720, 165, 105, 4.5f, false},
        {"Image42", 4050, 630, 255, 465, 5.0f, false},
        {"Image40", 3810, 690, 285, 255, 3.5f, false},
        {"Image39", 3720, 60, 225, 315, 4.0f, false},
        {"Image38", 3600, 330, 255, 525, 4.0f, false},
        {"Image37", 3540, 2280, 405, 255, 4.0f, false},
        {"Image36", 3690, 1560, 195, 165, 4.0f, false},
        {"Image35", 3450, 90, 225, 885, 3.0f, false},
        {"Image34", 3390, 930, 435, 735, 3.0f, false},
        {"Image33", 3420, 1770, 345, 585, 3.0f, false},
        {"Image32", 3180, 270, 345, 1635, 2.0f, false},
        {"Image31", 2970, 1800, 525, 585, 2.0f, false},
        {"Image29", 2850, 2430, 405, 315, 1.0f, false},
        {"Image27", 2790, 428, 405, 1560, 1.0f, false},
        {"Image25", 2430, 660, 555, 1755, 0.0f, false},
        {"Image24", 2160, 1470, 255, 1245, -1.0f, false},
        {"Image23", 1950, 390, 495, 975, -1.0f, false},
        {"Image22", 1740, 0, 735, 525, -1.0f, false},
        {"Image21", 1500, 0, 255, 225, -3.0f, false},
        {"Image20", 1410, 0, 165, 435, -4.0f, false},
        {"Image19", 1680, 270, 315, 615, -2.0f, false},
        {"Image18", 1800, 1290, 405, 675, -3.0f, false},
        {"Image17", 1380, 1890, 735, 765, -3.0f, false},
        {"Image16", 1290, 1860, 120, 855, -4.0f, false},
        {"Image14", 1320, 360, 375, 585, -5.0f, false},
        {"Image6", 300, 1650, 285, 1005, -9.0f, false},
        {"Image12", 720, 900, 465, 735, -6.0f, false},
        {"Image11", 900, 0, 285, 2625, -6.0f, false},
        {"Image10", 630, 0, 285, 855, -7.0f, false},
        {"Image7", 450, 1320, 465, 1365, -8.0f, false},
        {"Image5", 0, 1500, 285, 735, -11.0f, false},
        {"Image4", 0, 900, 465, 525, -10.0f, false},
        {"Image3", 0, 0, 465, 885, -9.0f, false},
    }};
    return table;
}

// Arguments must be in twips, the unit of the table; pixel values would quietly match the wrong
// row or none. The left and top edges are inside a rectangle, the right and bottom edges outside.
// Image9 starts at 480 and is 165 wide, so at y = 100 it covers x from 480 to 644, and x = 645
// falls through to Image10.
const Hotspot* hotspotAt(int xTwips, int yTwips) {
    // Scans in table order and stops at the first hit: (640, 100) lies in both Image9 and Image10,
    // and Image9 wins because its row comes first. The loop variable has to stay a reference,
    // since the address returned must be that of the table row and not of a copy that dies with
    // the loop.
    for (const Hotspot& h : hotspots())
        if (xTwips >= h.left && xTwips < h.left + h.width && yTwips >= h.top &&
            yTwips < h.top + h.height)
            return &h;
    // Gaps between rectangles are normal, so callers must check for null. Negative coordinates
    // also end here, as no row starts below 0, and so does any x from 6165 on, the right edge of
    // Image65 (5670 + 495).
    return nullptr;
}

}  // namespace zarv

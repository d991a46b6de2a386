// The clickable zones of the time-zone map: invisible rectangles over the map picture,
// each bound to one GMT offset. Positions are in twips on `Map`; the picture sits at 0, 0
// on `Map` at 15 twips per pixel.
#pragma once

#include <array>
#include <cstddef>

namespace zarv {

// Which mouse event a hotspot answers: a press of any button, or a click (a button
// released over it).
enum class HotspotEvent { Press, Click };

struct MapHotspot {
    const char* control;  // objectName of the hotspot control, "Image9"
    int left;             // twips on Map
    int top;              // twips on Map
    int width;            // twips
    int height;           // twips
    float offsetHours;    // GMT offset the hotspot sets, fractions allowed (+5.5)
    HotspotEvent reactsTo;

    // Half-open: the right and bottom edges belong to the neighbour.
    constexpr bool contains(int xTwips, int yTwips) const {
        return xTwips >= left && xTwips < left + width && yTwips >= top && yTwips < top + height;
    }
};

constexpr std::size_t kMapHotspotCount = 78;

// In stacking order, topmost first: where rectangles overlap, the earlier one takes the press.
extern const std::array<MapHotspot, kMapHotspotCount> kMapHotspots;

// The topmost hotspot containing the point (twips on Map), or nullptr over bare picture.
const MapHotspot* hotspotAt(int xTwips, int yTwips);

}  // namespace zarv

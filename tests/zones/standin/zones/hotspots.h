// Stand-in for the map's hotspot table until it is merged; same interface.
#pragma once

#include <array>

namespace zarv {

struct Hotspot {
    const char* name;
    int left, top, width, height;  // twips on the map
    float offsetHours;
    bool reactsToClick;
};

const std::array<Hotspot, 78>& hotspots();
const Hotspot* hotspotAt(int xTwips, int yTwips);

}  // namespace zarv

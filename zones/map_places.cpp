#include "zones/map_places.h"

#include "core/twips.h"

namespace zarv {

std::optional<MapPlace> mapPlaceAt(int xTwips, int yTwips) {
    if (xTwips < 0 || yTwips < 0)
        return std::nullopt;
    return mapPlaceAtPixel(xTwips / kTwipsPerPixel, yTwips / kTwipsPerPixel);
}

}  // namespace zarv

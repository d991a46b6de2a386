// Geometry is designed in twips (1/1440 inch); at the normal resolution 15 twips are
// one logical pixel. Stored heights and widths are whole twips.
#pragma once

#include <cmath>

namespace zarv {

constexpr int kTwipsPerPixel = 15;

struct Twips {
    int value;
};

// Logical pixels for a twips value, rounded to the nearest pixel.
inline int toPixels(Twips t) {
    return static_cast<int>(std::lround(static_cast<double>(t.value) / kTwipsPerPixel));
}
inline int toPixels(int twips) { return toPixels(Twips{twips}); }

// Twips for a length in logical pixels.
constexpr int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace zarv

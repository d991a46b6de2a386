#include "core/face_style.h"

namespace zarv {

std::optional<FaceStyle> faceStyleFor(std::int16_t style) {
    // Colours are 0x00BBGGRR.
    static constexpr FaceStyle kStyles[] = {
        {0x00000000, 0x00FFFFFF, Dial::White},       // 0 black, white
        {0x00000000, 0x0000FFFF, Dial::PaleYellow},  // 1 black, yellow
        {0x0000FFFF, 0x000000FF, Dial::Black},       // 2 yellow, red
        {0x00FF0000, 0x00C0C0C0, Dial::White},       // 3 blue, silver
        {0x00000000, 0x00FFFF00, Dial::White},       // 4 black, cyan
        {0x00FF0000, 0x00FFFF00, Dial::Custom},      // 5 blue, cyan
        {0x0080FF80, 0x000000FF, Dial::Custom},      // 6 light green, red
        {0x0000FFFF, 0x0080FF80, Dial::Custom},      // 7 yellow, light green
        {0x00000000, 0x000000FF, Dial::Custom},      // 8 black, red
        {0x00008000, 0x00FFFF00, Dial::Custom},      // 9 green, cyan
        {0x00000000, 0x0080FF80, Dial::Custom},      // 10 black, light green
    };
    if (style < 0) return std::nullopt;
    if (style > 10) return FaceStyle{0x00000000, 0x00000000, Dial::Custom};
    return kStyles[style];
}

ColourScheme colourSchemeFor(std::int16_t darkPanel) {
    if (darkPanel > 0) return {0x00000000, 0x00FFFFFF, 0x0000A0FF};
    return {kButtonFace, 0x00800000, 0x000000A0};
}

}  // namespace zarv

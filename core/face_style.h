// Face styles and the window colour scheme chosen in the preferences.
#pragma once

#include <cstdint>
#include <optional>

#include "core/state.h"

namespace zarv {

enum class Dial { White, PaleYellow, Black, Custom };

struct FaceStyle {
    Colour handColour;
    Colour secondHandColour;
    Dial dial;
};

// The hands and dial of a style: 0..4 built-in dials, 5..10 and above the custom
// picture "ccf.cf". Negative styles are not styles: nullopt.
std::optional<FaceStyle> faceStyleFor(std::int16_t style);

struct ColourScheme {
    Colour background;
    Colour captions;
    // A clock whose place keeps another offset now: its caption in this colour, which
    // stands out from the captions and reads on the background (dark red on the grey
    // panel, orange on the black).
    Colour warning;
};

// darkPanel above 0: black background and white captions; otherwise the button face
// and navy captions.
ColourScheme colourSchemeFor(std::int16_t darkPanel);

constexpr const char* kCustomDialFile = "ccf.cf";

}  // namespace zarv

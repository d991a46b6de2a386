// Keeping the clock window within reach of a screen.
#pragma once

#include "core/state.h"

namespace zarv {

// A screen's free area (without panels), twips.
struct ScreenArea {
    int left, top, width, height;
};

// A damaged settings file may ask for a window larger than the screen, with its close
// box out of reach. A stored width or height (twips, frame included) larger than the
// area becomes the area's, and the window then starts at the area's edge on that side.
// A window that fits is left as it is, wherever it stands.
void fitWindowToScreen(AppSettings& s, const ScreenArea& area);

}  // namespace zarv

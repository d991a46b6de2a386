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

// A window's outer rectangle (frame included), in the same units as the area it is
// fitted into.
struct WindowRect {
    int left, top, width, height;
};

// The rectangle moved by the least distance that puts it wholly inside `area`, its size
// kept. On a side where it is larger than the area it starts at the area's left or top
// edge, so its title bar and close box stay within reach. An empty area (no screen
// known) leaves it where it is.
WindowRect fitRectInArea(WindowRect r, const ScreenArea& area);

// How much of the rectangle lies inside `area`, in hundredths of its surface (0 to 100,
// rounded down). An empty rectangle counts as wholly outside.
int percentInArea(const WindowRect& r, const ScreenArea& area);

}  // namespace zarv

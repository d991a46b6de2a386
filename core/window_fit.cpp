#include "core/window_fit.h"

namespace zarv {

void fitWindowToScreen(AppSettings& s, const ScreenArea& area) {
    if (s.windowWidth > area.width) {
        s.windowWidth = static_cast<std::int16_t>(area.width);  // smaller: fits 16 bits
        s.windowLeft = area.left;
    }
    if (s.windowHeight > area.height) {
        s.windowHeight = static_cast<std::int16_t>(area.height);
        s.windowTop = area.top;
    }
}

}  // namespace zarv

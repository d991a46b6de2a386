#include "core/window_fit.h"

#include <algorithm>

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

namespace {

// The start on one axis that keeps [start, start + length) within [areaStart, areaEnd).
int fitAxis(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength)
        return areaStart;
    if (start < areaStart)
        return areaStart;
    if (start + length > areaStart + areaLength)
        return areaStart + areaLength - length;
    return start;
}

long long overlap(int start, int length, int areaStart, int areaLength) {
    const long long from = std::max<long long>(start, areaStart);
    const long long to = std::min<long long>(static_cast<long long>(start) + length,
                                             static_cast<long long>(areaStart) + areaLength);
    return to > from ? to - from : 0;
}

}  // namespace

WindowRect fitRectInArea(WindowRect r, const ScreenArea& area) {
    if (area.width <= 0 || area.height <= 0)
        return r;
    r.left = fitAxis(r.left, r.width, area.left, area.width);
    r.top = fitAxis(r.top, r.height, area.top, area.height);
    return r;
}

int percentInArea(const WindowRect& r, const ScreenArea& area) {
    if (r.width <= 0 || r.height <= 0)
        return 0;
    const long long inside = overlap(r.left, r.width, area.left, area.width) *
                             overlap(r.top, r.height, area.top, area.height);
    const long long whole = static_cast<long long>(r.width) * r.height;
    return static_cast<int>(inside * 100 / whole);
}

}  // namespace zarv

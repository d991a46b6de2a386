// What the daylight map window and its background palette decide: where the night
// picture sits over the world map (by the UTC hour and the local month), where the
// window opens, and which sea colour a swatch gives. Plain C++; the windows show it.
//
// All positions are twips. The night picture lies inside the map picture, so its left
// and top are relative to the map picture's inner corner and are zero or negative.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"

namespace zarv {

// Top of the night picture for a local month 1..12; any other month counts as June.
// The higher the picture is pulled up, the wider the night in the southern hemisphere.
int nightOverlayTop(int month);
// Left of the night picture for a UTC hour 0..23; any other hour counts as 0.
// Darkness travels westward: the later the hour, the further left.
int nightOverlayLeft(int utcHour);
// The UTC hour shown by the GMT/UTC clock's digital time ("hh:mm"): the number its
// first two characters start with, 0 when there is none or it is above 23.
int utcHourOf(const std::string& gmtDigitalTime);

// Window geometry, twips.
struct TwipsPoint {
    int left = 0;
    int top = 0;
    bool operator==(const TwipsPoint& o) const { return left == o.left && top == o.top; }
};
struct TwipsSize {
    int width = 0;
    int height = 0;
};

// Where the daylight map opens: the stored position, unless it would put the window
// more than 100 twips off the screen (then right of the clock window, 300 below its
// top) or was never stored, both 0 (then right of the clock window, 330 below its top).
TwipsPoint daylightMapPlace(TwipsPoint stored, TwipsSize screen, TwipsSize window,
                            TwipsPoint clockWindow);

// The palette's ten swatches, Picture1(2) to Picture1(11), as 0x00BBGGRR colours.
constexpr int kFirstSwatch = 2;
constexpr int kLastSwatch = 11;
Colour swatchColour(int index);
// The map's sea colour before one is chosen: navy.
constexpr Colour kDesignSeaColour = 0x00800000;
// Where the palette opens relative to the daylight map window.
TwipsPoint palettePlace(TwipsPoint daylightMap);

// What the daylight map window shows.
struct SunlightView {
    // Night picture position inside the map picture, design values until the first
    // activation places it.
    int overlayLeft = 2715;
    int overlayTop = -30;
    Colour seaColour = kDesignSeaColour;
};

// The daylight map's rules, without a window. The owner reads the GMT/UTC clock and the
// local month and hands them in, so nothing here reads a clock.
class Sunlight {
public:
    static constexpr int kTickMs = 1000;
    // The overlay is placed on every fifth tick of a counter running 1..60.
    static constexpr int kPlaceEvery = 5;
    static constexpr int kCounterWrap = 60;

    // The window's design size and position, twips.
    static constexpr TwipsSize kDesignSize{3000, 1485};
    static constexpr TwipsPoint kDesignPlace{45, 285};

    using PlaySound = std::function<void(const std::string& fileName)>;
    using Reader = std::function<std::string()>;

    // `gmtDigitalTime` reads the GMT/UTC clock's digital time each time it is needed.
    Sunlight(AppContext& context, PlaySound play, Reader gmtDigitalTime);

    const SunlightView& view() const { return view_; }
    std::int16_t counter() const { return counter_; }
    std::int16_t utcHour() const { return utcHour_; }

    // Loading: sound, stored sea colour, and the window's place (see daylightMapPlace),
    // then an immediate placement of the night. Topmost is the window's business.
    TwipsPoint load(TwipsSize screen, TwipsSize window, TwipsPoint clockWindow);
    // The window became active: the night's height for `localMonth`, then an immediate
    // placement.
    void activate(int localMonth);
    // One timer tick. Returns true when the night picture moved.
    bool tick();
    // Places the night now, whatever the counter says (a press on the night picture).
    bool refresh();
    // A swatch was chosen in the palette: the sea takes its colour, and so does the
    // setting.
    void swatchChosen(int index);
    // The window closes at `place`: the position is kept in the settings.
    void closed(TwipsPoint place);
    // The window was moved to `place` while open: kept the same way, so that a place
    // given just before the program ends (which closes no other window) is not lost.
    void moved(TwipsPoint place) { closed(place); }

private:
    bool placeNight();

    AppContext& context_;
    PlaySound play_;
    Reader gmtDigitalTime_;
    SunlightView view_;
    std::int16_t counter_ = 0;  // 1..60
    std::int16_t utcHour_ = 0;
};

}  // namespace zarv

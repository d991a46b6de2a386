#include "daylight/sunlight.h"

#include <cctype>

namespace zarv {

namespace {

// Night picture top by month, January first. Pulled up in June (the wider night then
// shows in the south), nearly at rest in December.
constexpr std::array<int, 12> kTopByMonth = {-110, -250, -470, -780, -900, -1025,
                                             -900, -780, -470, -250, -110, -5};

// Night picture left by UTC hour. The steps are uneven (100 to 190 twips) and average
// about 135 twips an hour, so 24 hours are one 216-pixel period of the picture.
constexpr std::array<int, 24> kLeftByHour = {
    -130,  -260,  -390,  -540,  -720,  -850,  -990,  -1150, -1250, -1400, -1540, -1650,
    -1750, -1860, -1990, -2130, -2260, -2390, -2580, -2710, -2850, -3000, -3100, -3200};

constexpr std::array<Colour, kLastSwatch - kFirstSwatch + 1> kSwatches = {
    0x00400000,  // 2 dark blue
    0x00800000,  // 3 navy
    0x00FF0000,  // 4 blue
    0x00808000,  // 5 teal
    0x00FFFF00,  // 6 cyan
    0x00FF00FF,  // 7 magenta
    0x000000FF,  // 8 red
    0x000080FF,  // 9 orange
    0x0000FFFF,  // 10 yellow
    0x0000FF00,  // 11 green
};

// Off-screen margin: a window may hang this far over an edge, twips.
constexpr int kOffScreenMargin = 100;
// Fallback place beside the clock window, twips.
constexpr int kBesideClockLeft = 2260;
constexpr int kBesideClockTopRejected = 300;
constexpr int kBesideClockTopFirstRun = 330;

}  // namespace

int nightOverlayTop(int month) {
    if (month < 1 || month > 12)
        month = 6;
    return kTopByMonth[static_cast<std::size_t>(month - 1)];
}

int nightOverlayLeft(int utcHour) {
    if (utcHour < 0 || utcHour > 23)
        utcHour = 0;
    return kLeftByHour[static_cast<std::size_t>(utcHour)];
}

int utcHourOf(const std::string& gmtDigitalTime) {
    // The number at the start of the first two characters, blanks skipped.
    const std::string head = gmtDigitalTime.substr(0, 2);
    std::size_t i = 0;
    while (i < head.size() && head[i] == ' ')
        ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == '-' || head[i] == '+'))
        negative = head[i++] == '-';
    int value = 0;
    bool digits = false;
    for (; i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])); ++i) {
        value = value * 10 + (head[i] - '0');
        digits = true;
    }
    if (!digits)
        return 0;
    if (negative)
        value = -value;
    // The clock never shows a negative hour; one could not be placed, so it counts as 0
    // like an hour above 23.
    return value < 0 || value > 23 ? 0 : value;
}

TwipsPoint daylightMapPlace(TwipsPoint stored, TwipsSize screen, TwipsSize window,
                            TwipsPoint clockWindow) {
    TwipsPoint p = stored;
    const bool offScreen = p.left > screen.width - window.width + kOffScreenMargin ||
                           p.left < -kOffScreenMargin || p.top < -kOffScreenMargin ||
                           p.top > screen.height - window.height + kOffScreenMargin;
    if (offScreen)
        p = {clockWindow.left + kBesideClockLeft, clockWindow.top + kBesideClockTopRejected};
    if (p.left == 0 && p.top == 0)
        p = {clockWindow.left + kBesideClockLeft, clockWindow.top + kBesideClockTopFirstRun};
    return p;
}

Colour swatchColour(int index) {
    if (index < kFirstSwatch || index > kLastSwatch)
        return kDesignSeaColour;
    return kSwatches[static_cast<std::size_t>(index - kFirstSwatch)];
}

TwipsPoint palettePlace(TwipsPoint daylightMap) {
    return {daylightMap.left + 500, daylightMap.top + 300};
}

Sunlight::Sunlight(AppContext& context, PlaySound play, Reader gmtDigitalTime)
    : context_(context), play_(std::move(play)), gmtDigitalTime_(std::move(gmtDigitalTime)) {}

TwipsPoint Sunlight::load(TwipsSize screen, TwipsSize window, TwipsPoint clockWindow) {
    if (play_)
        play_("b.wav");
    const AppSettings& s = *context_.settings;
    if (s.daylightMapBackColour != 0)
        view_.seaColour = s.daylightMapBackColour;
    const TwipsPoint place =
        daylightMapPlace({s.daylightMapLeft, s.daylightMapTop}, screen, window, clockWindow);
    refresh();
    return place;
}

void Sunlight::activate(int localMonth) {
    view_.overlayTop = nightOverlayTop(localMonth);
    refresh();
}

bool Sunlight::tick() {
    if (++counter_ > kCounterWrap)
        counter_ = 1;
    if (counter_ % kPlaceEvery != 0)
        return false;
    return placeNight();
}

bool Sunlight::refresh() {
    counter_ = kCounterWrap - 1;
    return tick();
}

bool Sunlight::placeNight() {
    utcHour_ = static_cast<std::int16_t>(utcHourOf(gmtDigitalTime_ ? gmtDigitalTime_() : ""));
    const int left = nightOverlayLeft(utcHour_);
    if (view_.overlayLeft == left)
        return false;
    view_.overlayLeft = left;
    return true;
}

void Sunlight::swatchChosen(int index) {
    if (index < kFirstSwatch || index > kLastSwatch)
        return;
    view_.seaColour = swatchColour(index);
    context_.settings->daylightMapBackColour = view_.seaColour;
}

void Sunlight::closed(TwipsPoint place) {
    context_.settings->daylightMapLeft = place.left;
    context_.settings->daylightMapTop = place.top;
}

}  // namespace zarv

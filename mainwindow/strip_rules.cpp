#include "mainwindow/strip_rules.h"

#include <algorithm>

#include "core/clock_math.h"
#include "core/state.h"
#include "core/twips.h"
#include "core/translatable.h"

namespace zarv {

namespace {

constexpr int kAnalogueRowTwips = 960;  // the row of faces, as an arrow takes it away or back

}  // namespace

int storedSideTwips(int stored, int pixels, int frameTwips) {
    if (toPixels(stored - frameTwips) == pixels)
        return stored;
    return toTwips(pixels) + frameTwips;
}

int tallestHeight(std::int16_t analoguesHidden) {
    return analoguesHidden == kTrue ? kFirstRunHeightTwips - kAnalogueRowTwips
                                    : kFirstRunHeightTwips;
}

WindowSize usableSize(WindowSize stored, std::int16_t analoguesHidden) {
    if (stored.width < 5490)
        stored.width = kNarrowWidthTwips;
    if (stored.height < 840)
        stored.height = kFirstRunHeightTwips;
    stored.width = std::min(stored.width, kWideWidthTwips);
    stored.height = std::min(stored.height, tallestHeight(analoguesHidden));
    return stored;
}

StripWidth stripWidth(bool wide) {
    if (wide)
        return {kStripWideLeft, ZARV_TRANSLATE_NOOP("zarv", "Fewer Clocks")};
    return {kStripNarrowLeft, ZARV_TRANSLATE_NOOP("zarv", "More Clocks")};
}

bool startsWide(int storedWidth) {
    return storedWidth > 7500;
}

int widthAfterPress(int width) {
    return width > 7600 ? kNarrowWidthTwips : kWideWidthTwips;
}

StripArrows analogueArrows(StripArrows shown, bool analoguesHidden) {
    if (analoguesHidden) {
        shown.upGreen = false;
        shown.downGreen = true;
    }
    return shown;
}

int analoguePanelTop(bool analoguesHidden) {
    return analoguesHidden ? -950 : 20;
}

const char* downGreenTip(bool analoguesHidden) {
    return analoguesHidden ? ZARV_TRANSLATE_NOOP("zarv", "show analogues")
                           : ZARV_TRANSLATE_NOOP("zarv", "show digitals");
}

StripArrows arrowsAtStart(int height, std::int16_t analoguesHidden) {
    StripArrows a = analogueArrows(StripArrows{}, analoguesHidden == kTrue);
    if (height < 1540) {  // the digitals are hidden
        a.upGreen = false;
        a.downGreen = true;
    }
    // The days are hidden: below the full height but above 1840, or below 990.
    if ((height > 1840 && height < 2040) || height < 990)
        a.downRed = true;
    return a;
}

ArrowPress pressArrow(StripArrow arrow, const StripRows& now, bool minimised) {
    ArrowPress p{false, now};
    StripRows& r = p.rows;
    switch (arrow) {
        case StripArrow::UpGrey:  // hide analogues
            if (now.analoguesHidden != kFalse)
                break;
            p.resized = true;
            r.height = now.height > 1840 ? now.height - kAnalogueRowTwips : 970;
            r.analoguesHidden = kTrue;
            // Compared as stored, 16-bit.
            if (wrap16(r.height) < 990)
                r.arrows.downRed = true;
            r.arrows = analogueArrows(r.arrows, true);
            break;
        case StripArrow::DownGreen:  // show digitals, or analogues while they are hidden
            // A stray stored value changes only the arrows.
            r.arrows.downRed = true;
            if (now.analoguesHidden == kFalse) {
                p.resized = true;
                r.height = 1930;
            } else if (now.analoguesHidden == kTrue) {
                p.resized = true;
                r.height = now.height + kAnalogueRowTwips;
                r.analoguesHidden = kFalse;
                if (wrap16(r.height) > 2040)
                    r.arrows.downRed = false;
            }
            r.arrows.upGreen = true;
            r.arrows.downGreen = false;
            break;
        case StripArrow::UpGreen:  // hide digitals
            p.resized = true;
            r.height = 1530;
            r.arrows.downGreen = true;
            r.arrows.upGreen = false;
            break;
        case StripArrow::UpRed:  // hide days
            p.resized = true;
            r.height = now.analoguesHidden == kFalse ? 1940 : 960;
            r.arrows.downRed = true;
            break;
        case StripArrow::DownRed:  // show days; a minimised window keeps its height
            p.resized = !minimised;
            if (p.resized)
                r.height = now.analoguesHidden == kFalse ? 2275 : 1315;
            r.arrows.downRed = false;
            break;
    }
    return p;
}

}  // namespace zarv

// The clock window's size rules, without a window: its two widths and where the control
// strip stands for each, a stored size too small to use, and what the show/hide arrows on
// its left edge do to its height and to each other.
//
// Widths and heights are twips as stored: the window's frame included.
#pragma once

#include <cstdint>

namespace zarv {

constexpr int kNarrowWidthTwips = 5495;     // five clocks
constexpr int kWideWidthTwips = 7625;       // seven clocks
constexpr int kFirstRunHeightTwips = 2290;  // every row shown

// The control strip's left edge, twips from the window's: beside clock 5 or clock 7.
constexpr int kStripNarrowLeft = 5310;
constexpr int kStripWideLeft = 7440;

struct WindowSize {
    int width;
    int height;
};

// One side of the window as stored, twips with the frame (`frameTwips` of it), for a
// window `pixels` wide or high inside its frame: `stored` while the window has the pixels it
// makes (pixels are the rounded twips), so stored sizes do not drift; else the pixels'.
int storedSideTwips(int stored, int pixels, int frameTwips);

// The tallest window the clocks fill: every row shown, as at a first start, or that less
// the row of faces while the analogues are hidden (`analoguesHidden` as stored).
int tallestHeight(std::int16_t analoguesHidden);

// A stored size too small to show the clocks (narrower than 5490, lower than 840) becomes
// that of a first start, one side at a time. One larger than the clocks fill (wider than
// seven clocks, taller than `tallestHeight`) is cut to them: the window has a fixed
// border, so only a damaged file asks for more, and more would only be an empty band.
WindowSize usableSize(WindowSize stored, std::int16_t analoguesHidden);

// Where the strip stands and what the width button offers, for a window showing five clocks
// (narrow) or seven (wide).
struct StripWidth {
    int stripLeft;         // twips
    const char* widthTip;  // the width button's tooltip: "More Clocks" or "Fewer Clocks"
};
StripWidth stripWidth(bool wide);

// A stored width above 7500 starts with the strip at its wide place.
bool startsWide(int storedWidth);
// The width a press on the width button gives: above 7600 narrow, otherwise wide. A width
// between the two edges (7501..7600) shows the wide strip and widens further on a press.
int widthAfterPress(int width);

// The arrows that come and go; "hide analogues" and "hide days" always show.
struct StripArrows {
    bool upGreen = true;     // "hide digitals"
    bool downGreen = false;  // "show digitals", or "show analogues" while they are hidden
    bool downRed = false;    // "show days"

    bool operator==(const StripArrows& o) const {
        return upGreen == o.upGreen && downGreen == o.downGreen && downRed == o.downRed;
    }
};

// The arrows once the analogues are hidden (the green arrow then shows them again) or
// shown (the arrows stay as they are).
StripArrows analogueArrows(StripArrows shown, bool analoguesHidden);
// The clock panel's top while the analogues are hidden (the row of faces above the
// window's edge) or shown, twips.
int analoguePanelTop(bool analoguesHidden);
// The down green arrow's tooltip.
const char* downGreenTip(bool analoguesHidden);

// The arrows a start-up shows for the stored height and analogues (as stored: kTrue
// hidden, kFalse shown; any other value neither).
StripArrows arrowsAtStart(int height, std::int16_t analoguesHidden);

enum class StripArrow { UpGrey, DownGreen, UpGreen, UpRed, DownRed };

struct StripRows {
    int height;                    // twips, as stored
    std::int16_t analoguesHidden;  // as stored: kTrue, kFalse, or a stray value that is neither
    StripArrows arrows;
};

// What a press on an arrow makes of the window: whether it takes a new height (rows.height;
// unset, it keeps its own), whether the analogues are hidden, and the arrows shown.
struct ArrowPress {
    bool resized;
    StripRows rows;
};
ArrowPress pressArrow(StripArrow arrow, const StripRows& now, bool minimised);

}  // namespace zarv

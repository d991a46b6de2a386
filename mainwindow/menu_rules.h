// The clock pop-up menu's rules, without a window: which clock a right-click meant,
// what the clock item says and does, where the menu goes, and its items.
//
// The anchor (RunState::menuAnchorX, twips) is both the menu's offset from the clock
// window's left edge and, by its range, the clock that was right-clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/state.h"

namespace zarv {

// Outer size of the menu window, twips.
constexpr int kMenuWidthTwips = 2475;
constexpr int kMenuHeightTwips = 2805;

// What the clock item opens for an anchor.
enum class ClockItemAction {
    SystemTime,     // the local clock: the system time window
    LocalZone,      // the GMT/UTC clock: the clock settings window on the local zone (B)
    ClockSettings,  // clocks 3 to 7: the clock settings window on that clock
};

struct ClockItem {
    ClockItemAction action;
    char letter;  // 'A' local .. 'G'; the clock the settings window edits for C..G, 'B' for GMT
    std::string caption;
};

// The clock item for an anchor, by range:
//   <= 500 local, < 2099 GMT/UTC, <= 3099 clock 3, < 3299 clock 4, < 5000 clock 5,
//   < 5199 clock 6, else clock 7.
ClockItem clockItemFor(float anchorX);

// Where the menu opens, twips, in the same coordinates as the clock window's position
// (its frame's top-left corner). The screen's top and height are those of the screen
// the clock window is on.
struct MenuPlacement {
    float left;
    float top;
};
MenuPlacement menuPlacement(float anchorX, float mainLeft, float mainTop, float mainHeight,
                            float screenTop, float screenHeight);

// " More Clocks" or " Fewer Clocks": the clock window's width button tooltip after a blank.
std::string widthItemCaption(const std::string& widthButtonTooltip);
// " GMT/UTC Clock" while the date panel stands in the GMT clock's place, else " Calendar".
std::string calendarItemCaption(bool datePanelVisible);

// The items, top to bottom, with their design places (twips, client coordinates).
enum class MenuItemId {
    CalOrUtc,
    Sunlight,
    Alarm,
    WinWidth,
    SetClock,
    Prefs,
    Help,
    Minimize,
    Exit
};
constexpr int kMenuItemCount = 9;

enum class Highlight { ActiveTitle, DarkRed, Green };

struct MenuItemDesign {
    MenuItemId id;
    const char* name;     // the control's objectName
    int top;              // twips
    const char* caption;  // the design caption; three are replaced when the menu loads
    Highlight highlight;
};
extern const std::array<MenuItemDesign, kMenuItemCount> kMenuItems;

// Every item sits at left 30, 2000 x 255 twips.
constexpr int kMenuItemLeft = 30;
constexpr int kMenuItemWidth = 2000;
constexpr int kMenuItemHeight = 255;

// Highlight colours as 0x00BBGGRR; the active-title colour is the desktop's.
constexpr Colour kMenuDarkRed = 0x00000080;
constexpr Colour kMenuGreen = 0x00008000;

}  // namespace zarv

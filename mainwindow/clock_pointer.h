// What the mouse does on the clock window's controls, by control name, without a window:
// where a right-click opens the pop-up menu from, whether a move closes it, and what a
// double-click opens.
#pragma once

#include <string_view>

namespace zarv {

enum class MoveClosesMenu {
    Never,
    Always,
    UnlessRightHeld,  // over the clocks: not while the right button alone is held (the press
                      // that opened the menu)
};

enum class DoubleClick {
    None,
    SystemTime,     // the local clock
    LocalZone,      // the GMT / UTC clock: its settings on the local zone (B)
    ClockSettings,  // clocks 3 to 7: that clock's settings
    HelpTopics,
    Alarm,
    About,
    ShowDatePanel,
    HideDatePanel,
    ReleaseFloat,  // the pin
    ToggleFloat,   // the local caption: floats, or releases a float
};

struct ClockControlRule {
    const char* name;  // the control's objectName; "zarvfrm" is the window itself
    char clock;        // 'C'..'G' for the faces of clocks 3 to 7, else 0
    float menuAnchor;  // RunState::menuAnchorX for a right-click, twips; 0: no menu
    MoveClosesMenu moveCloses;
    DoubleClick doubleClick;
};

// The rule of a control; a control without one does nothing of these.
const ClockControlRule& clockControlRule(std::string_view name);

}  // namespace zarv

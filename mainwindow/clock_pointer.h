// What the mouse does on the clock window's controls, by control name, without a window:
// where a right-click opens the pop-up menu from, whether a move closes it, and what a
// double-click opens.
#pragma once

#include <string>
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

// What a move over a control tells of today, in a tooltip.
enum class DateTip {
    None,
    LocalTime,         // "Local Time " and the short date
    ShortDate,         // the short date
    DayMonthDateYear,  // "Wednesday September 16 2026"
    MonthYear,         // "September 2026"
    DayDateYear,       // "Wednesday 16 2026"
    DayMonthDate,      // "Wednesday September 16"
};

// Today's words, in the system's language.
struct DateWords {
    std::string weekday;    // long
    std::string month;      // long
    std::string date;       // two digits
    std::string year;       // four digits
    std::string shortDate;  // the locale's short format
};
std::string dateTipText(DateTip tip, const DateWords& today);

struct ClockControlRule {
    const char* name;  // the control's objectName; "zarvfrm" is the window itself
    char clock;        // 'C'..'G' for the faces of clocks 3 to 7, else 0
    float menuAnchor;  // RunState::menuAnchorX for a right-click, twips; 0: no menu
    MoveClosesMenu moveCloses;
    DoubleClick doubleClick;
    DateTip dateTip = DateTip::None;
    const char* dateTipOn = nullptr;  // the control that shows it; nullptr: this one
};

// The rule of a control; a control without one does nothing of these.
const ClockControlRule& clockControlRule(std::string_view name);

}  // namespace zarv

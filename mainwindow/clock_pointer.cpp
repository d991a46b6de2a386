#include "mainwindow/clock_pointer.h"

#include <algorithm>
#include <iterator>

namespace zarv {

namespace {

using C = MoveClosesMenu;
using D = DoubleClick;

// The anchors lie well inside the ranges the menu reads back as the clock clicked (the
// date panel's stand for the GMT / UTC clock it covers).
constexpr ClockControlRule kRules[] = {
    {"zarvfrm", 0, 0, C::Always, D::None},
    {"Cpanel", 0, 0, C::Always, D::None},
    {"CtrlPanel1", 0, 0, C::Always, D::None},
    {"Image1", 0, 0, C::Always, D::About},
    {"LC", 0, 100, C::UnlessRightHeld, D::SystemTime},
    {"Image3", 0, 100, C::UnlessRightHeld, D::HelpTopics},
    {"LocCap", 0, 0, C::Always, D::ToggleFloat},
    {"LocTime", 0, 0, C::Always, D::None},
    {"GMTc", 0, 1100, C::UnlessRightHeld, D::LocalZone},
    {"GMTtime", 0, 1100, C::UnlessRightHeld, D::None},
    {"Image5", 0, 1100, C::UnlessRightHeld, D::ShowDatePanel},
    {"DateFrame", 0, 1100, C::Always, D::None},
    {"DateLbl", 0, 1100, C::UnlessRightHeld, D::HideDatePanel},
    {"DayLbl", 0, 1100, C::UnlessRightHeld, D::HideDatePanel},
    {"MonthLbl", 0, 0, C::Never, D::HideDatePanel},
    {"YrLbl", 0, 1100, C::Never, D::HideDatePanel},
    {"Image4", 0, 1100, C::Never, D::HideDatePanel},
    {"CC", 'C', 2100, C::UnlessRightHeld, D::ClockSettings},
    {"CTime", 0, 2100, C::UnlessRightHeld, D::HelpTopics},
    {"CCap", 0, 0, C::Always, D::None},
    {"DC", 'D', 3100, C::UnlessRightHeld, D::ClockSettings},
    {"DTime", 0, 3100, C::UnlessRightHeld, D::HelpTopics},
    {"DCap", 0, 0, C::Always, D::None},
    {"EC", 'E', 3300, C::UnlessRightHeld, D::ClockSettings},
    {"ETime", 0, 3300, C::UnlessRightHeld, D::HelpTopics},
    {"ECap", 0, 0, C::Always, D::Alarm},
    {"FC", 'F', 5080, C::UnlessRightHeld, D::ClockSettings},
    {"FTime", 0, 5080, C::UnlessRightHeld, D::HelpTopics},
    {"FCap", 0, 0, C::Always, D::None},
    {"GC", 'G', 5200, C::UnlessRightHeld, D::ClockSettings},
    {"GTime", 0, 5200, C::UnlessRightHeld, D::HelpTopics},
    {"GCap", 0, 0, C::Always, D::Alarm},
    {"Option1", 0, 0, C::Never, D::ReleaseFloat},
};

constexpr ClockControlRule kNoRule = {"", 0, 0, C::Never, D::None};

}  // namespace

const ClockControlRule& clockControlRule(std::string_view name) {
    const auto it = std::find_if(std::begin(kRules), std::end(kRules),
                                 [name](const ClockControlRule& r) { return name == r.name; });
    return it == std::end(kRules) ? kNoRule : *it;
}

}  // namespace zarv

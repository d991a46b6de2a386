/*
 * Answers two questions without touching a widget: which mouse rule belongs to a control name, and
 * what text a date tip shows. The rules sit in one constant table that clockControlRule searches;
 * the tip kind found in a rule is what dateTipText turns into words. Nothing is stored between
 * calls. The names must match the controls' object names exactly, because a control renamed
 * elsewhere silently falls back to the empty rule.
 */
#include "mainwindow/clock_pointer.h"

#include <algorithm>
#include <iterator>

namespace zarv {

namespace {

using C = MoveClosesMenu;
using D = DoubleClick;
using T = DateTip;

// The anchors lie well inside the ranges the menu reads back as the clock clicked (the
// date panel's stand for the GMT / UTC clock it covers).
constexpr ClockControlRule kRules[] = {
    {"zarvfrm", 0, 0, C::Always, D::None},
    {"Cpanel", 0, 0, C::Always, D::None},
    {"CtrlPanel1", 0, 0, C::Always, D::None},
    {"Image1", 0, 0, C::Always, D::About},
    {"LC", 0, 100, C::UnlessRightHeld, D::SystemTime, T::LocalTime},
    {"LocDay", 0, 0, C::Never, D::None, T::ShortDate},
    {"Image3", 0, 100, C::UnlessRightHeld, D::HelpTopics, T::DayMonthDateYear},
    {"LocCap", 0, 0, C::Always, D::ToggleFloat},
    {"LocTime", 0, 0, C::Always, D::None},
    {"GMTc", 0, 1100, C::UnlessRightHeld, D::LocalZone},
    {"GMTtime", 0, 1100, C::UnlessRightHeld, D::None},
    {"Image5", 0, 1100, C::UnlessRightHeld, D::ShowDatePanel},
    {"DateFrame", 0, 1100, C::Always, D::None},
    {"DateLbl", 0, 1100, C::UnlessRightHeld, D::HideDatePanel, T::MonthYear},
    // The weekday's tip goes on the date above it.
    {"DayLbl", 0, 1100, C::UnlessRightHeld, D::HideDatePanel, T::MonthYear, "DateLbl"},
    {"MonthLbl", 0, 0, C::Never, D::HideDatePanel, T::DayDateYear},
    {"YrLbl", 0, 1100, C::Never, D::HideDatePanel, T::DayMonthDate},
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

// Handed out for names the table lacks, such as "Xlbl" or "AlmBtn": an anchor of 0 opens no menu,
// a move leaves an open menu alone and a double-click does nothing.
constexpr ClockControlRule kNoRule = {"", 0, 0, C::Never, D::None};

}  // namespace

// The words come in the system's language, but their order and the "Local Time " prefix are fixed
// here. DateTip::None leaves the switch and gives an empty string.
std::string dateTipText(DateTip tip, const DateWords& t) {
    switch (tip) {
        case DateTip::None:
            break;
        case DateTip::LocalTime:
            return "Local Time " + t.shortDate;
        case DateTip::ShortDate:
            return t.shortDate;
        case DateTip::DayMonthDateYear:
            return t.weekday + ' ' + t.month + ' ' + t.date + ' ' + t.year;
        case DateTip::MonthYear:
            return t.month + ' ' + t.year;
        case DateTip::DayDateYear:
            return t.weekday + ' ' + t.date + ' ' + t.year;
        case DateTip::DayMonthDate:
            return t.weekday + ' ' + t.month + ' ' + t.date;
    }
    return {};
}

// Compares text, not pointers, and is case-sensitive; the first match wins, so a second row with
// the same name would never be reached. "CC" gives clock 'C' with anchor 2100. The reference
// points to constant data and stays valid for the whole run.
const ClockControlRule& clockControlRule(std::string_view name) {
    const auto it = std::find_if(std::begin(kRules), std::end(kRules),
                                 [name](const ClockControlRule& r) { return name == r.name; });
    return it == std::end(kRules) ? kNoRule : *it;
}

}  // namespace zarv

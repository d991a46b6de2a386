#include "mainwindow/menu_rules.h"
#include "core/translatable.h"

namespace zarv {

ClockItem clockItemFor(float anchorX) {
    // The ranges have gaps and odd edges (2099, 3299, 5199): they are the ones the
    // right-click handlers' values were chosen for, so any anchor a handler writes falls
    // well inside one.
    if (anchorX <= 500.0f)
        return {ClockItemAction::SystemTime, 'A', ZARV_TRANSLATE_NOOP("zarv", " Set Time / Get Updates")};
    if (anchorX < 2099.0f)
        return {ClockItemAction::LocalZone, 'B', ZARV_TRANSLATE_NOOP("zarv", " Local Time Zone Settings")};
    char letter = 'G';
    if (anchorX <= 3099.0f)
        letter = 'C';
    else if (anchorX < 3299.0f)
        letter = 'D';
    else if (anchorX < 5000.0f)
        letter = 'E';
    else if (anchorX < 5199.0f)
        letter = 'F';
    const int clockNumber = letter - 'A' + 1;
    return {ClockItemAction::ClockSettings, letter,
            " Settings for Clock " + std::to_string(clockNumber)};
}

MenuPlacement menuPlacement(float anchorX, float mainLeft, float mainTop, float mainHeight,
                            float screenTop, float screenHeight) {
    MenuPlacement p{};
    p.left = mainLeft + anchorX;
    // Single precision, as the comparison has always been made.
    const float room = screenHeight - static_cast<float>(kMenuHeightTwips);
    if (room > mainTop - screenTop)
        p.top = mainTop - 80.0f;
    else  // near the bottom of the screen: opens upwards, bottom level with the window's
        p.top = mainTop - (2800.0f - mainHeight);
    return p;
}

std::string widthItemCaption(const std::string& widthButtonTooltip) {
    return " " + widthButtonTooltip;
}

std::string calendarItemCaption(bool datePanelVisible) {
    return datePanelVisible ? ZARV_TRANSLATE_NOOP("zarv", " GMT/UTC Clock")
                            : ZARV_TRANSLATE_NOOP("zarv", " Calendar");
}

const std::array<MenuItemDesign, kMenuItemCount> kMenuItems = {{
    {MenuItemId::CalOrUtc, "CalOrUTCItem", 37, ZARV_TRANSLATE_NOOP("zarv", " Calendar"), Highlight::ActiveTitle},
    {MenuItemId::Sunlight, "sunlightItem", 310, ZARV_TRANSLATE_NOOP("zarv", " Daylight Map"), Highlight::ActiveTitle},
    {MenuItemId::Alarm, "AlarmItem", 600, ZARV_TRANSLATE_NOOP("zarv", " Alarm Settings"), Highlight::ActiveTitle},
    {MenuItemId::WinWidth, "WinWidthLbl", 880, ZARV_TRANSLATE_NOOP("zarv", " More or Less Clocks"), Highlight::ActiveTitle},
    {MenuItemId::SetClock, "SetClockItem", 1245, ZARV_TRANSLATE_NOOP("zarv", " Settings for this Clock"), Highlight::DarkRed},
    {MenuItemId::Prefs, "PrefsItem", 1590, ZARV_TRANSLATE_NOOP("zarv", " Set Preferences"), Highlight::ActiveTitle},
    {MenuItemId::Help, "HelpItem", 1875, ZARV_TRANSLATE_NOOP("zarv", " Get Help"), Highlight::Green},
    {MenuItemId::Minimize, "minimizeItem", 2230, ZARV_TRANSLATE_NOOP("zarv", " Minimize to Taskbar"), Highlight::ActiveTitle},
    {MenuItemId::Exit, "ExitItem", 2520, ZARV_TRANSLATE_NOOP("zarv", " Exit ZARV"), Highlight::DarkRed},
}};

}  // namespace zarv

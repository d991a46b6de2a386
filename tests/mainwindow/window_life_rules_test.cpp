// Where the clock window is, from the window system's reports and the user's requests in
// the orders they come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/window_life.h"

namespace zarv {
namespace {

// One event: 'm' minimised report, 'n' normal report, 'r' restore asked, 'g' tray host
// gone, 'b' tray host back, 'p' the program's own minimise (its control, its menu).
struct Case {
    const char* name;
    bool trayWanted;
    bool trayAvailable;
    std::string events;
    WindowPlace place;
    int iconsAdded;
    int shows;
    int notices;
    int iconifies = 0;  // requests to the window manager to minimise
};

TEST(WindowLife, PlacesAfterEventSequences) {
    const Case cases[] = {
        {"minimised with the tray option goes to the tray", true, true, "m", WindowPlace::Tray, 1,
         0, 0},
        {"late answers of the window manager leave it in the tray", true, true, "mnmn",
         WindowPlace::Tray, 1, 0, 0},
        {"the icon brings it back, and minimising again takes it back", true, true, "mnrnm",
         WindowPlace::Tray, 2, 1, 0},
        {"without the tray option it stays on the taskbar", false, true, "m", WindowPlace::Taskbar,
         0, 0, 0},
        {"without a tray the user is told once", true, false, "mnmnm", WindowPlace::Taskbar, 0, 0,
         1},
        {"the tray host going brings the window back", true, true, "mg", WindowPlace::Desktop, 1, 1,
         0},
        {"a host going while on the desktop changes nothing", true, true, "g", WindowPlace::Desktop,
         0, 0, 0},
        {"a host coming back does not take the window", true, true, "mgb", WindowPlace::Desktop, 1,
         1, 0},
        {"a normal report on the taskbar puts it on the desktop", false, true, "mn",
         WindowPlace::Desktop, 0, 0, 0},
        {"the program's minimise goes to the tray without the window manager", true, true, "p",
         WindowPlace::Tray, 1, 0, 0, 0},
        {"a late minimised report after the icon brought it back goes to the tray again", true,
         true, "prm", WindowPlace::Tray, 2, 1, 0, 0},
        {"a late normal report after the program's minimise leaves it in the tray", true, true,
         "pnpn", WindowPlace::Tray, 1, 0, 0, 0},
        {"without the tray option the window manager minimises it", false, true, "pm",
         WindowPlace::Taskbar, 0, 0, 0, 1},
        {"without a tray the window manager minimises it and the user is told once", true, false,
         "pmnpm", WindowPlace::Taskbar, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLife life;
        int added = 0, shows = 0, notices = 0, iconifies = 0;
        for (const char e : c.events) {
            WindowMoves m;
            switch (e) {
                case 'm':
                    m = life.stateReported(true, c.trayWanted, c.trayAvailable);
                    break;
                case 'n':
                    m = life.stateReported(false, c.trayWanted, c.trayAvailable);
                    break;
                case 'r':
                    m = life.restoreAsked();
                    break;
                case 'g':
                    m = life.trayHostChanged(false);
                    break;
                case 'b':
                    m = life.trayHostChanged(true);
                    break;
                case 'p':
                    m = life.minimiseAsked(c.trayWanted, c.trayAvailable);
                    break;
            }
            // In the tray the window is hidden with an icon; out of it, never an icon.
            if (life.place() == WindowPlace::Tray)
                EXPECT_FALSE(m.removeIcon || m.showWindow) << e;
            else
                EXPECT_FALSE(m.addIcon || m.hideWindow) << e;
            added += m.addIcon;
            shows += m.showWindow;
            notices += m.noTrayNotice;
            iconifies += m.iconify;
            // Bound for the tray, the window manager is never asked to minimise.
            if (c.trayWanted && c.trayAvailable) {
                EXPECT_FALSE(m.iconify) << e;
            }
        }
        EXPECT_EQ(life.place(), c.place);
        EXPECT_EQ(added, c.iconsAdded);
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(iconifies, c.iconifies);
    }
}

}  // namespace
}  // namespace zarv

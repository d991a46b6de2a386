// Which of Qt's window-system platforms the program asks for, decided before the
// application object exists. The clock window places itself, floats on top and anchors
// its pop-up menu at a clock; a Wayland compositor lets a program do none of that, so in
// a Wayland session the program goes through XWayland (Qt's "xcb") when it is there.
// Plain C++: main() reads the environment and the command line and hands them in.
#pragma once

#include <string>
#include <vector>

namespace zarv {

struct SessionEnvironment {
    std::string qtPlatform;         // QT_QPA_PLATFORM; empty when unset
    std::string waylandDisplay;     // WAYLAND_DISPLAY
    std::string x11Display;         // DISPLAY
    std::string sessionType;        // XDG_SESSION_TYPE
    bool platformArgument = false;  // "-platform NAME" on the command line
};

// "xcb", "wayland", or empty to leave the choice to Qt: the user's own choice (the
// variable or the argument) always stands, and outside a Wayland session Qt's default
// is X11 already.
std::string chooseQtPlatform(const SessionEnvironment& session);

// True when the command line names a platform the way Qt reads it: "-platform NAME" or
// "--platform NAME" anywhere after the program's name.
bool hasPlatformArgument(const std::vector<std::string>& arguments);

}  // namespace zarv

#include "mainwindow/session_platform.h"

namespace zarv {

std::string chooseQtPlatform(const SessionEnvironment& session) {
    if (!session.qtPlatform.empty() || session.platformArgument)
        return {};
    // A compositor's socket, or a session that says what it is (Qt itself follows the
    // latter and would go native).
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (!wayland)
        return {};
    return session.x11Display.empty() ? "wayland" : "xcb";
}

bool hasPlatformArgument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            return true;
    return false;
}

}  // namespace zarv

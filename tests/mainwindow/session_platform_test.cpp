#include "mainwindow/session_platform.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(SessionPlatform, WaylandSessionsGoThroughXWaylandUnlessTheUserChose) {
    struct Case {
        const char* name;
        SessionEnvironment session;
        const char* expected;  // "" leaves the choice to Qt
    };
    const Case cases[] = {
        {"X11 session: Qt's default", {"", "", ":0", "x11", false}, ""},
        {"no session at all (a console)", {"", "", "", "tty", false}, ""},
        {"Wayland with XWayland", {"", "wayland-0", ":0", "wayland", false}, "xcb"},
        {"Wayland socket only, no session type", {"", "wayland-1", ":1", "", false}, "xcb"},
        {"Wayland without XWayland", {"", "wayland-0", "", "wayland", false}, "wayland"},
        {"session type wayland, default socket, XWayland", {"", "", ":0", "wayland", false}, "xcb"},
        {"session type wayland, nothing else", {"", "", "", "wayland", false}, "wayland"},
        {"a compositor nested in an X11 session", {"", "wayland-9", ":0", "x11", false}, "xcb"},
        {"the user's variable: wayland", {"wayland", "wayland-0", ":0", "wayland", false}, ""},
        {"the user's variable: a fallback list", {"wayland;xcb", "wayland-0", ":0", "", false}, ""},
        {"the user's variable: offscreen", {"offscreen", "wayland-0", ":0", "wayland", false}, ""},
        {"the user's -platform argument", {"", "wayland-0", ":0", "wayland", true}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseQtPlatform(c.session), c.expected);
    }
}

TEST(SessionPlatform, PlatformArgumentAsQtReadsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool expected;
    };
    const Case cases[] = {
        {"no arguments", {"zarv"}, false},
        {"-platform NAME", {"zarv", "-platform", "wayland"}, true},
        {"--platform NAME", {"zarv", "--platform", "xcb"}, true},
        {"after other arguments", {"zarv", "-style", "fusion", "-platform", "xcb"}, true},
        {"-platform without a name", {"zarv", "-platform"}, false},
        {"a look-alike option", {"zarv", "-platformtheme", "gtk3"}, false},
        {"the program's own name does not count", {"-platform", "xcb"}, false},
        {"nothing at all", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasPlatformArgument(c.arguments), c.expected);
    }
}

}  // namespace
}  // namespace zarv

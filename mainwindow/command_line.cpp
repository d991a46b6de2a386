/*
 * Turns the arguments into a CommandLine and, separately, decides whether one of the platforms Qt
 * would try has a display to open on. The reader walks the arguments once from left to right,
 * skips those meant for Qt, and stops at the first one it can't accept. It prints nothing and
 * reads no environment itself: results and messages go back to the caller as values. The platform
 * and the display flag it notes are the same facts the display check takes in its
 * DisplayEnvironment.
 */
#include "mainwindow/command_line.h"

#include <string_view>

#include "core/version.h"

namespace zarv {
namespace {

// The options Qt reads from every program's command line (with one dash or two), so
// that a session manager's "-session ID" or a user's "-platform xcb" still work.
constexpr std::string_view kQtOptionsWithValue[] = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",  "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-display", "-geometry",
    "-style",       "-stylesheet",         "-name",          "-title",   "-visual",
};
// These stand alone. An option that takes a value must go in the table above instead, or its value
// would be read as an unexpected argument.
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

bool isOneOf(std::string_view option, const std::string_view* begin, const std::string_view* end) {
    for (const std::string_view* o = begin; o != end; ++o)
        if (*o == option)
            return true;
    return false;
}

// "--platform" reads as "-platform", as Qt reads it.
std::string_view qtSpelling(std::string_view argument) {
    // The size test leaves a bare "--" as it is, so it ends up as an unknown option.
    if (argument.size() > 2 && argument.substr(0, 2) == "--")
        argument.remove_prefix(1);
    return argument;
}

bool waylandPlatform(std::string_view name) {
    // A prefix match, so "wayland-egl" counts too. A name shorter than seven characters is
    // compared whole and simply fails.
    return name.substr(0, 7) == "wayland";
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Only noted during the walk and ranked after it, so the order in which these options are
    // given doesn't matter and a wrong argument after them is still found.
    bool help = false, version = false, launcher = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--install-desktop-entry" || a == "--remove-desktop-entry") {
            launcher = true;
        } else if (a == "--import-settings" || a.rfind("--import-settings=", 0) == 0) {
            // "--import-settings" has 17 characters, so a longer argument has the "=" at index 17
            // and its value from index 18. "--import-settings=" alone gives an empty value, which
            // is refused below like a missing one.
            const bool joined = a.size() > 17;
            if (!joined && i + 1 == arguments.size()) {
                line.action = CommandAction::Wrong;
                line.problem = "zarv: option --import-settings needs the folder to take the "
                               "settings from.";
                return line;
            }
            // The separate form steps i onto the value, so the loop doesn't read it again as an
            // argument. The check above has made sure that there is one.
            line.importSettingsFrom = joined ? a.substr(18) : arguments[++i];
            if (line.importSettingsFrom.empty()) {
                line.action = CommandAction::Wrong;
                line.problem = "zarv: option --import-settings needs the folder to take the "
                               "settings from.";
                return line;
            }
        } else if (const std::string_view q = qtSpelling(a);
                   isOneOf(q, std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue))) {
            if (i + 1 == arguments.size()) {
                line.action = CommandAction::Wrong;
                line.problem = "zarv: option " + a + " needs a value.";
                return line;
            }
            // The value is passed over whatever it looks like. Only the two options that bear on
            // finding a display are noted; if -platform is repeated, the last one counts.
            ++i;
            if (q == "-platform")
                line.platform = arguments[i];
            else if (q == "-display")
                line.displayArgument = true;
        } else if (isOneOf(q, std::begin(kQtFlags), std::end(kQtFlags)) ||
                   q.substr(0, 7) == "-style=" || q.substr(0, 12) == "-stylesheet=") {
            // Qt's flags and the joined style forms carry everything in one argument, so there is
            // nothing more to skip.
            continue;
        } else {
            line.action = CommandAction::Wrong;
            // A lone "-" or an empty argument counts as a stray argument, not as an option.
            line.problem = a.size() > 1 && a.front() == '-'
                               ? "zarv: unknown option " + a + "."
                               : "zarv: unexpected argument " + a + "; ZARV opens no files.";
            return line;
        }
    }
    // Help comes before version, and version before the launcher entry: "--version --help" prints
    // the help.
    line.action = help       ? CommandAction::Help
                  : version  ? CommandAction::Version
                  : launcher ? CommandAction::LauncherEntry
                             : CommandAction::Run;
    return line;
}

// The options are spelt out by hand here, so a new one has to be added both to this text and to
// readCommandLine.
std::string usageText() {
    return "Usage: zarv [OPTION]\n"
           "ZARV, a world clock: seven clocks for the time zones you keep an eye on.\n"
           "Run without options, it opens the clock window.\n"
           "\n"
           "  --install-desktop-entry  put this program into the desktop's application menu\n"
           "  --remove-desktop-entry   take it out of the menu again\n"
           "  --import-settings PATH   take over the settings (zarv.ini) of the portable\n"
           "                           program folder PATH, then open the clock window\n"
           "  --help                   print this text and exit\n"
           "  --version                print the version and exit\n"
           "\n"
           "Qt's own options (such as -platform NAME) are understood as well.\n";
}

std::string versionText() {
    return std::string("ZARV ") + kProgramVersion;
}

std::string missingDisplayText(const DisplayEnvironment& environment) {
    // Qt tries each platform of a list "a;b" in turn; "name:options" carries options.
    const std::string list = environment.qtPlatform.empty() ? "xcb" : environment.qtPlatform;
    std::size_t start = 0;
    // With "wayland;xcb" and only DISPLAY set, the first pass takes "wayland" and finds nothing,
    // start moves to 8, and "xcb" then succeeds. An empty entry, as after a closing ";", is passed
    // over.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string_view name(list.data() + start, end - start);
        // Without a colon, find gives npos and the whole name is kept.
        name = name.substr(0, name.find(':'));
        if (name == "xcb") {
            if (!environment.x11Display.empty() || environment.displayArgument)
                return {};
        } else if (waylandPlatform(name)) {
            if (!environment.waylandDisplay.empty() || environment.waylandSocketFound)
                return {};
        } else if (!name.empty()) {
            return {};  // offscreen, vnc, a framebuffer: no display to look for
        }
        start = end + 1;
    }
    return "zarv: ZARV needs a graphical desktop, and no display was found (DISPLAY and "
           "WAYLAND_DISPLAY are not set).";
}

}  // namespace zarv

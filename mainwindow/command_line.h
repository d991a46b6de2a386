// The program's command line, read before any application object exists: the few
// options of its own, the options Qt reads for every program, and whether there is a
// display to open the windows on. Plain C++; main() hands in the arguments and the
// environment.
#pragma once

#include <string>
#include <vector>

namespace zarv {

enum class CommandAction {
    Run,            // open the clock window
    Help,           // print the usage to stdout, exit 0
    Version,        // print the version to stdout, exit 0
    LauncherEntry,  // --install-desktop-entry or --remove-desktop-entry (launcher_install.h)
    Wrong,          // print `problem` and the usage to stderr, exit 2
};

struct CommandLine {
    CommandAction action = CommandAction::Run;
    std::string problem;           // Wrong: one line naming the argument
    std::string platform;          // the value of -platform / --platform, if given
    bool displayArgument = false;  // -display NAME (Qt's X11 display option)
    // --import-settings PATH: a portable folder (or its zarv.ini) whose settings the
    // program takes over before it opens its window.
    std::string importSettingsFrom;
};

// Reads `arguments` (the program's name first). Any argument that is neither one of the
// program's options nor one of Qt's makes the line Wrong; --help and --version win over
// the launcher options, and nothing wins over a wrong argument.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// The text of --help, ending with a line break.
std::string usageText();

// The line --version prints, without a line break: "ZARV <version>".
std::string versionText();

// What the windows would be shown on.
struct DisplayEnvironment {
    std::string qtPlatform;           // QT_QPA_PLATFORM, or the -platform argument, which wins
    std::string x11Display;           // DISPLAY
    bool displayArgument = false;     // -display NAME
    std::string waylandDisplay;       // WAYLAND_DISPLAY
    bool waylandSocketFound = false;  // $XDG_RUNTIME_DIR/wayland-0, where Qt looks without it
};

// Empty when one of the platforms Qt would try can open its windows; else the one line
// to print before exiting with 1.
std::string missingDisplayText(const DisplayEnvironment& environment);

}  // namespace zarv

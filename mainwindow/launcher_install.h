// `zarv --install-desktop-entry` and `zarv --remove-desktop-entry`: put the program
// folder's executable into the desktop's application menu with its icon, or take both
// away. Only the user's own data folder is written; no window opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zarv {

struct LauncherOutcome {
    int exitCode = 0;     // 0 done, 1 failed, 2 the command line was wrong
    std::string message;  // one line, for stdout when exitCode is 0, else stderr
};

// Writes the icons, then the entry starting `executable`; an entry or icon already there
// is replaced only when the program wrote it. Missing folders are made private (0700).
LauncherOutcome installLauncher(const std::string& executable, const std::string& dataFolder);

// Removes the entry and the icons the program wrote, first the entry; anything else at
// those places stays.
LauncherOutcome removeLauncher(const std::string& dataFolder);

// When the command line holds one of the two options, carries it out (with an
// application object of its own on no screen) and returns the exit code; otherwise nothing.
// Call it before any application object exists.
std::optional<int> runLauncherOption(const std::vector<std::string>& arguments);

}  // namespace zarv

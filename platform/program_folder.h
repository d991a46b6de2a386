#pragma once

#include <string>

namespace zarv {

// Whether the program may write into `folder`: as the system checks it, and for root as
// the folder's permissions say, since root is let in everywhere.
bool folderWritable(const std::string& folder);

// The folder of the program's executable with one trailing separator.
std::string programFolderPath();

// Where the program keeps what it writes and where it reads what it ships. A portable
// program folder (one its user can write) holds both; an installed program keeps what it
// writes in the user's configuration folder and reads its sounds from the data folder
// the package put beside its bin folder.
struct ProgramFolders {
    std::string writable;  // zarv.ini, dst.txt, servers.txt, downloads, accessories, ccf.cf
    std::string shipped;   // the sounds
    bool installed = false;
    // Installed, and the configuration folder could not be made or used: one sentence
    // saying which folder and why. The program then runs on its standard settings.
    std::string problem;
};

// The user's configuration folder for the program: $XDG_CONFIG_HOME/zarv when that is
// an absolute path (a relative one is invalid and ignored), else $HOME/.config/zarv;
// without a trailing separator. Empty when neither gives one.
std::string userConfigFolder(const std::string& xdgConfigHome, const std::string& home);

// The data folder an installation puts beside `programFolder` (its bin folder), with a
// trailing separator; `dataFromBin` is the relative way from one to the other
// ("../share/zarv").
std::string installedDataFolder(const std::string& programFolder, const std::string& dataFromBin);

// What the program finds about its folder, read from the system by programFolders().
struct FolderFacts {
    std::string programFolder;      // with a trailing separator
    bool programFolderWritable;     // by this user, as the system checks it
    bool installedDataFolderFound;  // installedDataFolder() exists: laid out by a package
    std::string xdgConfigHome, home;
};

// The folders for `facts`, before the configuration folder is made: portable when the
// program folder is writable and no package laid it out, else installed (even a user
// allowed to write into the system's bin folder must not leave files there).
ProgramFolders chooseProgramFolders(const FolderFacts& facts, const std::string& dataFromBin);

// The program's folders on this system. Installed, it makes the configuration folder
// (and any missing folder above it) private to the user (0700); an existing one is left
// as it is.
ProgramFolders programFolders();

// Makes `folder` and any missing folder above it with mode 0700. Returns an empty text
// when `folder` is then a folder, else why not ("Permission denied").
std::string makePrivateFolders(const std::string& folder);

}  // namespace zarv

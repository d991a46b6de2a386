/*
 * Decides where the program writes and where it reads its shipped files. programFolders() gathers
 * the facts from the system, chooseProgramFolders() decides from those facts alone without
 * touching the disk, and for an installed program makePrivateFolders() then creates the settings
 * folder. Trouble does not stop this: it is reported as a sentence in `problem`. The paths in
 * ProgramFolders end with a slash, while userConfigFolder() returns its path without one.
 */
#include "platform/program_folder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/text.h"

#ifndef ZARV_DATA_FROM_BIN
#define ZARV_DATA_FROM_BIN "../share/zarv"
#endif

namespace zarv {
namespace {

// Drops trailing slashes but keeps a lone one, so "/usr//" gives "/usr" and "/" stays the root.
std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An unset variable and an empty one look the same to the callers.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool folderWritable(const std::string& folder) {
    // Root may write anywhere; a folder without any write permission is one its owner
    // made read-only, and the program keeps out of it as any user's would.
    if (::geteuid() == 0) {
        struct stat st {};
        return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
               (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    }
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string programFolderPath() {
    return withTrailingSeparator(QCoreApplication::applicationDirPath().toStdString());
}

std::string userConfigFolder(const std::string& xdgConfigHome, const std::string& home) {
    // The root is handled apart because trimmed() keeps its slash, and adding "/zarv" would give
    // "//zarv".
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        return trimmed(xdgConfigHome) == "/" ? "/zarv" : trimmed(xdgConfigHome) + "/zarv";
    if (!home.empty() && home.front() == '/')
        return trimmed(home) == "/" ? "/.config/zarv" : trimmed(home) + "/.config/zarv";
    return {};
}

std::string installedDataFolder(const std::string& programFolder, const std::string& dataFromBin) {
    // "/usr/bin/" with "../share/zarv" becomes "/usr/share/zarv/". The ".." is resolved in the
    // text alone, so symbolic links are not followed.
    const std::filesystem::path joined =
        (std::filesystem::path(programFolder) / dataFromBin).lexically_normal();
    return withTrailingSeparator(trimmed(joined.string()));
}

ProgramFolders chooseProgramFolders(const FolderFacts& facts, const std::string& dataFromBin) {
    ProgramFolders folders;
    if (facts.programFolderWritable && !facts.installedDataFolderFound) {
        folders.writable = facts.programFolder;
        folders.shipped = facts.programFolder;
        return folders;
    }
    folders.installed = true;
    // Where only the missing write permission made it count as installed, the sounds are still
    // read from beside the executable.
    folders.shipped = facts.installedDataFolderFound
                          ? installedDataFolder(facts.programFolder, dataFromBin)
                          : facts.programFolder;
    const std::string config = userConfigFolder(facts.xdgConfigHome, facts.home);
    if (config.empty()) {
        // Nothing may be written; the settings file below is never created.
        folders.writable = "/nonexistent/zarv/";
        folders.problem =
            "ZARV cannot keep its settings: its program folder cannot be written to, and "
            "neither XDG_CONFIG_HOME nor HOME names a folder for them.";
    } else {
        folders.writable = config + "/";
    }
    return folders;
}

std::string makePrivateFolders(const std::string& folder) {
    std::filesystem::path sofar;
    for (const auto& part : std::filesystem::path(folder)) {
        // Each prefix is made in turn: for "/home/u/.config/zarv" that is "/", "/home" and so on.
        // EEXIST also covers a plain file of that name, hence the isFolder() check at the end.
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST)
            return std::strerror(errno);
    }
    if (::access(folder.c_str(), F_OK) != 0)
        return std::strerror(errno);
    if (!isFolder(folder))
        return std::strerror(ENOTDIR);
    return {};
}

ProgramFolders programFolders() {
    FolderFacts facts;
    facts.programFolder = programFolderPath();
    facts.programFolderWritable = folderWritable(facts.programFolder);
    facts.installedDataFolderFound =
        isFolder(installedDataFolder(facts.programFolder, ZARV_DATA_FROM_BIN));
    facts.xdgConfigHome = environment("XDG_CONFIG_HOME");
    facts.home = environment("HOME");
    ProgramFolders folders = chooseProgramFolders(facts, ZARV_DATA_FROM_BIN);
    // With a problem already set, `writable` is only the placeholder path, which must not be
    // created.
    if (folders.installed && folders.problem.empty()) {
        // Takes off the one slash chooseProgramFolders() added, so the message names the bare
        // folder.
        const std::string config = folders.writable.substr(0, folders.writable.size() - 1);
        if (const std::string why = makePrivateFolders(config); !why.empty())
            folders.problem = "ZARV could not make its settings folder " + config + " (" + why +
                              "), so it runs with its standard settings. Changes you make now "
                              "are kept only while ZARV runs.";
    }
    return folders;
}

}  // namespace zarv

#include "mainwindow/settings_import.h"

#include <sys/stat.h>

#include "core/settings_file.h"
#include "ports/own_files.h"

namespace zarv {
namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

SettingsImport refused(const std::string& why) {
    return {false, "zarv: " + why + " Nothing was changed."};
}

}  // namespace

SettingsImport importSettings(const std::string& from, const std::string& intoFolder) {
    const std::string source =
        isFolder(from) ? (from.back() == '/' ? from : from + "/") + "zarv.ini" : from;
    const FileRead read = readRegularFile(source, kSettingsFileSize + 1);
    if (read.status == FileRead::Status::Missing)
        return refused("there is no settings file at " + source + ".");
    if (read.status == FileRead::Status::Unreadable)
        return refused(source + " cannot be read as a file.");
    // A file of an earlier version (fewer records) is as welcome as one of this version.
    const std::string problem =
        read.size == 0 ? "it is empty" : settingsLayoutProblem(read.bytes, read.size);
    if (!problem.empty())
        return refused(source + " is not a ZARV settings file: " + problem + ".");
    AppSettings settings;
    if (decodeSettings(read.bytes, settings) != 0)
        return refused(source + " holds damaged clock settings.");

    const std::string folder =
        intoFolder.empty() || intoFolder.back() == '/' ? intoFolder : intoFolder + "/";
    const std::string target = folder + "zarv.ini";
    if (sameFile(source, target))
        return refused(source + " is already the settings file in use.");
    std::string kept;
    const FileRead old = readRegularFile(target, kSettingsFileSize + 1);
    if (old.status == FileRead::Status::Read) {
        // The settings there are the user's too: kept, never silently lost.
        if (old.size > kSettingsFileSize ||
            replaceFile(target + ".before-import", old.bytes) != ReplaceResult::Replaced)
            return refused("the settings in " + target + " could not be kept aside.");
        kept = " The settings that were there are kept in " + target + ".before-import.";
    }
    if (replaceFile(target, read.bytes) != ReplaceResult::Replaced)
        return refused(target + " could not be written.");
    return {true, "zarv: the settings of " + source + " are now in " + target + "." + kept};
}

}  // namespace zarv

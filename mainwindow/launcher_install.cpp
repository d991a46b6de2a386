#include "mainwindow/launcher_install.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "mainwindow/dials.h"
#include "mainwindow/launcher_entry.h"
#include "ports/own_files.h"

namespace zarv {
namespace {

constexpr std::size_t kReadLimit = 4 << 20;

enum class Found { Nothing, Ours, Foreign };

Found whatIsAt(const std::string& path, bool (*ours)(const std::string&)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Found::Nothing : Found::Foreign;
    const FileRead read = readRegularFile(path, kReadLimit);
    return read.status == FileRead::Status::Read && ours(read.bytes) ? Found::Ours : Found::Foreign;
}

// Makes every missing folder on the way to `file`, private to the user as the data
// folder's convention asks. An existing folder is left as it is.
bool makeFoldersFor(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::filesystem::path sofar;
    for (const auto& part : folder) {
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string iconPng(int pixels) {
    QImage icon = makeProgramIcon(pixels);
    icon.setText(QString::fromLatin1(kLauncherIconKey), QString::fromLatin1(kLauncherIconValue));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string problemText(LauncherPathProblem problem) {
    switch (problem) {
        case LauncherPathProblem::NotAbsolute:
            return "path is not known";
        case LauncherPathProblem::NotUtf8:
            return "folder name is not UTF-8 text";
        case LauncherPathProblem::ControlCharacter:
            return "folder name holds a line break, tab or other control character";
        case LauncherPathProblem::None:
            break;
    }
    return {};
}

LauncherOutcome failed(const std::string& what) {
    return {1, "zarv: " + what};
}

// Icon themes may keep a cache that is trusted while it is newer than the theme's
// folder; a changed folder time makes them look again.
void touchIconTheme(const std::string& dataFolder) {
    ::utimensat(AT_FDCWD, (dataFolder + "/icons/hicolor").c_str(), nullptr, 0);
}

// The program file itself, not a link to it.
std::string executablePath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

}  // namespace

LauncherOutcome installLauncher(const std::string& executable, const std::string& dataFolder) {
    const LauncherPathProblem problem = launcherPathProblem(executable);
    if (problem != LauncherPathProblem::None)
        return failed("cannot make a launcher entry: the program's " + problemText(problem) + ".");
    if (dataFolder.empty())
        return failed("cannot find your data folder: neither XDG_DATA_HOME nor HOME is set.");

    const std::string entry = launcherEntryFile(dataFolder);
    std::vector<std::string> icons;
    for (const int n : kLauncherIconSizes)
        icons.push_back(launcherIconFile(dataFolder, n));
    // Files of the same names from elsewhere are the user's: change nothing then.
    if (whatIsAt(entry, launcherEntryIsOurs) == Found::Foreign)
        return failed(entry + " was not written by ZARV; move it away first.");
    for (const std::string& icon : icons)
        if (whatIsAt(icon, launcherIconIsOurs) == Found::Foreign)
            return failed(icon + " was not written by ZARV; move it away first.");

    const auto write = [](const std::string& path, const std::string& bytes) -> std::string {
        if (!makeFoldersFor(path))
            return "cannot make the folder of " + path + ": " + std::strerror(errno) + ".";
        switch (replaceFile(path, bytes)) {
            case ReplaceResult::Replaced:
                return {};
            case ReplaceResult::ReadOnly:
                return path + " is read-only.";
            case ReplaceResult::Failed:
                break;
        }
        return "cannot write " + path + ".";
    };
    // Icons first, so that the menu never shows the entry without them.
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (const std::string error = write(icons[i], iconPng(kLauncherIconSizes[i]));
            !error.empty())
            return failed(error);
    touchIconTheme(dataFolder);
    if (const std::string error = write(entry, launcherEntryText(executable)); !error.empty())
        return failed(error);
    return {0, "ZARV is in the application menu: " + entry + " starts " + executable + "."};
}

LauncherOutcome removeLauncher(const std::string& dataFolder) {
    if (dataFolder.empty())
        return failed("cannot find your data folder: neither XDG_DATA_HOME nor HOME is set.");
    struct Target {
        std::string path;
        bool (*ours)(const std::string&);
    };
    std::vector<Target> targets{{launcherEntryFile(dataFolder), launcherEntryIsOurs}};
    for (const int n : kLauncherIconSizes)
        targets.push_back({launcherIconFile(dataFolder, n), launcherIconIsOurs});

    int removed = 0;
    std::vector<std::string> leftAlone;
    for (const Target& t : targets) {
        switch (whatIsAt(t.path, t.ours)) {
            case Found::Nothing:
                break;
            case Found::Foreign:
                leftAlone.push_back(t.path);
                break;
            case Found::Ours:
                if (::unlink(t.path.c_str()) != 0)
                    return failed("cannot remove " + t.path + ": " + std::strerror(errno) + ".");
                ++removed;
                break;
        }
    }
    touchIconTheme(dataFolder);
    std::string message = removed == 0 ? "ZARV's launcher entry was not installed."
                                       : "Removed ZARV's launcher entry and icons.";
    if (!leftAlone.empty())
        message += " Left alone, not written by ZARV: " + leftAlone.front() +
                   (leftAlone.size() > 1 ? " and " + std::to_string(leftAlone.size() - 1) + " more."
                                         : ".");
    return {0, message};
}

std::optional<int> runLauncherOption(const std::vector<std::string>& arguments) {
    const auto has = [&arguments](const char* option) {
        return std::find(arguments.begin() + std::min<std::size_t>(1, arguments.size()),
                         arguments.end(), option) != arguments.end();
    };
    const bool install = has("--install-desktop-entry");
    const bool remove = has("--remove-desktop-entry");
    if (!install && !remove)
        return std::nullopt;

    LauncherOutcome outcome;
    if (install && remove) {
        outcome = {2, "zarv: give either --install-desktop-entry or --remove-desktop-entry."};
    } else {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        const std::string data = userDataFolder(xdg ? xdg : "", home ? home : "");
        if (remove) {
            outcome = removeLauncher(data);
        } else {
            // The icon's lettering needs fonts, hence an application, but no screen.
            std::string name = arguments.empty() ? std::string("zarv") : arguments.front();
            std::string platformOption = "-platform", platform = "offscreen";
            char* argv[] = {name.data(), platformOption.data(), platform.data(), nullptr};
            int argc = 3;
            // Qt's remarks about this screenless run (no runtime folder and the like) are
            // not the user's business; the one line below is.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            QGuiApplication app(argc, argv);
            outcome = installLauncher(executablePath(), data);
        }
    }
    std::FILE* out = outcome.exitCode == 0 ? stdout : stderr;
    std::fprintf(out, "%s\n", outcome.message.c_str());
    return outcome.exitCode;
}

}  // namespace zarv

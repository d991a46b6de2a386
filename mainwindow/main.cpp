#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/application.h"
#include "mainwindow/command_line.h"
#include "mainwindow/dials.h"
#include "mainwindow/launcher_entry.h"
#include "mainwindow/launcher_install.h"
#include "mainwindow/session_platform.h"
#include "mainwindow/settings_import.h"
#include "mainwindow/single_instance.h"
#include "platform/exit_signals.h"
#include "platform/program_folder.h"
#include "platform/real_platform.h"
#include "platform/translations.h"

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    const zarv::CommandLine commandLine = zarv::readCommandLine(arguments);
    switch (commandLine.action) {
        case zarv::CommandAction::Help:
            std::fputs(zarv::usageText().c_str(), stdout);
            return 0;
        case zarv::CommandAction::Version:
            std::printf("%s\n", zarv::versionText().c_str());
            return 0;
        case zarv::CommandAction::Wrong:
            std::fprintf(stderr, "%s\n%s", commandLine.problem.c_str(), zarv::usageText().c_str());
            return 2;
        case zarv::CommandAction::LauncherEntry:
            return zarv::runLauncherOption(arguments).value_or(2);
        case zarv::CommandAction::Run:
            break;
    }

    // The platform goes in as "-platform NAME" rather than into the environment, so that
    // accessories and other programs started from here make their own choice.
    zarv::SessionEnvironment session;
    session.qtPlatform = environment("QT_QPA_PLATFORM");
    session.waylandDisplay = environment("WAYLAND_DISPLAY");
    session.x11Display = environment("DISPLAY");
    session.sessionType = environment("XDG_SESSION_TYPE");
    session.platformArgument = zarv::hasPlatformArgument(arguments);
    std::string platformOption = "-platform", qtPlatform = zarv::chooseQtPlatform(session);

    // Without a display Qt would abort with a page of advice about reinstalling; one line
    // says what is missing.
    zarv::DisplayEnvironment display;
    display.qtPlatform = !commandLine.platform.empty() ? commandLine.platform
                         : !session.qtPlatform.empty() ? session.qtPlatform
                                                       : qtPlatform;
    display.x11Display = session.x11Display;
    display.displayArgument = commandLine.displayArgument;
    display.waylandDisplay = session.waylandDisplay;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    display.waylandSocketFound = !runtime.empty() && exists(runtime + "/wayland-0");
    if (const std::string missing = zarv::missingDisplayText(display); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    std::vector<char*> args(argv, argv + argc);
    if (!qtPlatform.empty())
        args.insert(args.begin() + 1, {platformOption.data(), qtPlatform.data()});
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;

    QApplication app(count, args.data());
    app.setApplicationName(QStringLiteral("ZARV"));
    // A Wayland compositor matches the window to the launcher entry zarv.desktop by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("zarv"));
    // The white dial is the program's icon, on every window and the printed help, the same
    // as the launcher's.
    QIcon icon;
    for (const int pixels : zarv::kLauncherIconSizes)
        icon.addPixmap(QPixmap::fromImage(zarv::makeProgramIcon(pixels)));
    app.setWindowIcon(icon);

    const bool importing = !commandLine.importSettingsFrom.empty();
    zarv::SingleInstance instance(QStringLiteral("zarv-world-clock-%1").arg(getuid()));
    if (!instance.claim()) {
        if (importing) {
            // The running program would write its own settings over them when it ends.
            std::fprintf(stderr, "zarv: ZARV is running; close it, then take the settings over "
                                 "again. Nothing was changed.\n");
            return 1;
        }
        return 0;
    }

    zarv::RealPlatform platform;
    const zarv::ProgramFolders folders = zarv::programFolders();
    if (importing) {
        const zarv::SettingsImport result =
            zarv::importSettings(commandLine.importSettingsFrom, folders.writable);
        std::fprintf(result.done ? stdout : stderr, "%s\n", result.message.c_str());
        if (!result.done)
            return 1;
    }
    // The windows in the user's language, from the translations shipped beside the sounds.
    zarv::Translations translations;
    translations.load(QLocale::system(),
                      QString::fromStdString(folders.shipped) + QStringLiteral("translations"));
    zarv::Application zarvApp(folders.writable, platform.platform());
    zarvApp.readShippedFilesFrom(folders.shipped);
    if (!folders.problem.empty()) {
        std::fprintf(stderr, "zarv: %s\n", folders.problem.c_str());
        zarvApp.runWithoutSettingsFile(QString::fromStdString(folders.problem));
    }
    instance.onActivationRequest([&zarvApp] { zarvApp.bringBack(); });
    // A logout ends the program with a signal, or through the session manager: either way
    // it ends as its exit does, with everything saved and nothing asked.
    zarv::ExitSignals endSignals([&zarvApp](int) { zarvApp.endSession(); });
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&zarvApp](QSessionManager&) { zarvApp.endSession(); });
#endif
    zarvApp.start();
    return app.exec();
}

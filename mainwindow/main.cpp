#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/application.h"
#include "mainwindow/dials.h"
#include "mainwindow/launcher_entry.h"
#include "mainwindow/launcher_install.h"
#include "mainwindow/session_platform.h"
#include "mainwindow/single_instance.h"
#include "platform/platform.h"
#include "platform/program_folder.h"

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    if (const std::optional<int> done = zarv::runLauncherOption(arguments))
        return *done;

    // The platform goes in as "-platform NAME" rather than into the environment, so that
    // accessories and other programs started from here make their own choice.
    zarv::SessionEnvironment session;
    session.qtPlatform = environment("QT_QPA_PLATFORM");
    session.waylandDisplay = environment("WAYLAND_DISPLAY");
    session.x11Display = environment("DISPLAY");
    session.sessionType = environment("XDG_SESSION_TYPE");
    session.platformArgument = zarv::hasPlatformArgument(arguments);
    std::string platformOption = "-platform", qtPlatform = zarv::chooseQtPlatform(session);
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

    zarv::SingleInstance instance(QStringLiteral("zarv-world-clock-%1").arg(getuid()));
    if (!instance.claim())
        return 0;

    zarv::RealPlatform platform;
    zarv::Application zarvApp(zarv::programFolderPath(), platform.platform());
    instance.onActivationRequest([&zarvApp] {
        zarv::ZarvFrm& w = zarvApp.window();
        if (w.isMinimized() || !w.isVisible())
            w.showNormal();
        w.raise();
        w.activateWindow();
    });
    zarvApp.start();
    return app.exec();
}

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <unistd.h>

#include "mainwindow/application.h"
#include "mainwindow/dials.h"
#include "mainwindow/single_instance.h"
#include "platform/platform.h"
#include "platform/program_folder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZARV"));
    // The white dial is the program's icon, on every window and the printed help.
    app.setWindowIcon(QIcon(QPixmap::fromImage(zarv::makeDial(zarv::Dial::White, 4.0))));

    zarv::SingleInstance instance(QStringLiteral("zarv-world-clock-%1").arg(getuid()));
    if (!instance.claim()) return 0;

    zarv::RealPlatform platform;
    zarv::Application zarvApp(zarv::programFolderPath(), platform.platform());
    instance.onActivationRequest([&zarvApp] {
        zarv::ZarvFrm& w = zarvApp.window();
        if (w.isMinimized() || !w.isVisible()) w.showNormal();
        w.raise();
        w.activateWindow();
    });
    zarvApp.start();
    return app.exec();
}

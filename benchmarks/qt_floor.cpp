// The least a Qt Widgets program can cost while it shows the time: one small window
// and a one-second timer that changes nothing. The idle benchmark runs it beside ZARV
// and xclock, so that what ZARV adds to Qt's own wake-up can be told apart.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(160, 160);
    window.setWindowTitle(QStringLiteral("qt-floor"));
    if (app.arguments().contains(QStringLiteral("--minimized")))
        window.showMinimized();
    else
        window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(1000);
    return app.exec();
}

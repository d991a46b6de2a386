// The least a Qt Widgets program can cost while it shows the time: one small window
// and a one-second timer that changes nothing (with --clock-title, the timer writes the time
// into the window's title, as a minimized clock does). The idle benchmark runs it beside
// ZARV and xclock, so that what ZARV adds to Qt's own wake-up can be told apart.
#include <QApplication>
#include <QTime>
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
    const bool title = app.arguments().contains(QStringLiteral("--clock-title"));
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (title)
            window.setWindowTitle(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    });
    timer.start(1000);
    return app.exec();
}

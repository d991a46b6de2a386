// The least a Qt Widgets program can cost while it shows the time: one small window
// and a one-second timer that changes nothing (with --clock-title, the timer writes the time
// into the window's title, as a minimized clock does, and with --raw-title too it writes
// the title straight to the X server and, minimized and unmapped, does not hear of its
// changes, as ZARV does; with --touch-pages N, it writes to N
// pages of its memory, and with --syscalls N it makes N system calls that do nothing, to
// show what memory touched and system calls on each wake cost). The idle
// benchmark runs it beside ZARV and xclock, so that what ZARV adds to Qt's own wake-up
// can be told apart.
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/iconic_quiet.h"
#include "platform/window_name.h"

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
    const bool raw = app.arguments().contains(QStringLiteral("--raw-title"));
    if (raw)
        new zarv::IconicQuiet(&window);
    const qsizetype touchAt = app.arguments().indexOf(QStringLiteral("--touch-pages"));
    constexpr std::size_t kPage = 4096;
    std::vector<char> memory(
        touchAt > 0 ? app.arguments().value(touchAt + 1).toULongLong() * kPage : 0, 1);
    const qsizetype callsAt = app.arguments().indexOf(QStringLiteral("--syscalls"));
    const int calls = callsAt > 0 ? app.arguments().value(callsAt + 1).toInt() : 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        if (title && !(raw && zarv::writeWindowName(window, now)))
            window.setWindowTitle(now);
        for (std::size_t at = 0; at < memory.size(); at += kPage)
            ++*static_cast<volatile char*>(&memory[at]);
        for (int i = 0; i < calls; ++i)
            syscall(SYS_getppid);
    });
    timer.start(1000);
    return app.exec();
}

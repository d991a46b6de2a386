// A desktop of the test's own (a window manager, a notification area, pointer input from
// outside the program through xdotool) and the program on it, on fake drivers but the
// tray. With ZARV_SHOTS set to a folder, screenshots of what the user sees are saved there.
#pragma once

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include "mainwindow/clock_app.h"
#include "mainwindow/dials.h"
#include "platform/tray_icon.h"
#include "platform/window_stacking.h"

namespace zarv {

// Pointer and keyboard input through the X server.
inline void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0)
        << args.join(' ').toStdString();
    QApplication::processEvents();
}

// Moves the pointer to `at` in two steps, so the window under it sees a move.
inline void pointTo(QPoint at) {
    xdotool({"mousemove", QString::number(at.x() - 3), QString::number(at.y() - 2)});
    QTest::qWait(50);
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    QTest::qWait(50);
}

inline void shot(const char* name) {
    const QString folder = qEnvironmentVariable("ZARV_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + '/' + name + ".png");
}

// The tooltip on screen, if any.
inline QString shownTooltip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return static_cast<QLabel*>(w)->text();
    return {};
}

// The value of a window's text property, as another program reads it ("root" for the
// root window).
inline QString property(const QString& window, const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), window == QLatin1String("root")
                                             ? QStringList{"-root", name}
                                             : QStringList{"-id", window, name});
    xprop.waitForFinished();
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// Counts the property events this program is sent about one window.
class PropertyEvents : public QAbstractNativeEventFilter {
public:
    explicit PropertyEvents(WId window) : window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            event->window == window_)
            ++count;
        return false;
    }
    int count = 0;

private:
    WId window_;
};

class Desktop : public ::testing::Test, public ClockApp {
protected:
    void SetUp() override {
        // The program's icon, as the program sets it.
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(makeDial(Dial::White, 4.0))));
        // The desktop's programs start with the test: wait for the window manager (a window
        // it takes over later is unmapped and mapped again under the test's feet) and the
        // notification area.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return property(QStringLiteral("root"), "_NET_SUPPORTING_WM_CHECK")
                    .contains("window id");
            },
            15000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 15000));
    }
    ~Desktop() override { app.reset(); }  // before the tray it uses
    void startOnDesktop(AppSettings stored, bool recordClockSettings, bool shown = true) {
        stored.windowLeft = 600;
        stored.windowTop = 600;
        // Everything fake but the tray: the clock is the test's, nothing is really started.
        platform = fake.platform();
        platform.tray = &tray;
        if (realStacking)
            platform.stacking = &stacking;
        saveSettingsFile(folder.file("zarv.ini"), stored);
        app = std::make_unique<Application>(folder.path() + "/", platform);
        ClockWindowHooks& h = window().hooks();
        if (recordClockSettings)
            h.openClockSettings = [this](char letter, const QString& caption) {
                opened.push_back(std::string("settings ") + letter + " " + caption.toStdString());
            };
        app->start();
        if (shown) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        }
    }
    void captionUnheardWhileMinimizedThenRestored();
    QString windowId() { return QString::number(window().winId()); }

    QtTrayIcon tray;
    QtWindowStacking stacking;
    bool realStacking = false;  // the window manager keeps a floating window above others
    Platform platform;
};

}  // namespace zarv

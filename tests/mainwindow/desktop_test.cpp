// The tray and the pop-up menu on a real desktop: a window manager, a notification area
// and pointer input from outside the program (xdotool), as a user gives it. With
// ZARV_SHOTS set to a folder, screenshots of what the user sees are saved there.
#include <QLineEdit>

#include "about/abt_frm.h"
#include "mainwindow/desktop_fixture.h"
#include "mainwindow/menu_frm.h"
#include "mainwindow/screen_pixels.h"
#include "mainwindow/tray_tip.h"
#include "platform/window_presence.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

TEST_F(Desktop, MinimizedToTheTrayTheIconTellsTheTimeAndADoubleClickBringsTheWindowBack) {
    AppSettings stored = userSettings();
    stored.minimizeToTray = kTrue;
    fake.time.set({2026, 12, 15, 10, 20, 30});
    startOnDesktop(stored, true);
    shot("desktop-clock-window");

    // The window manager's minimise, as the title bar button gives it.
    xdotool({"windowminimize", windowId()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.shown(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tray.geometry().isEmpty() && tray.geometry().topLeft() != QPoint(0, 0); },
        5000));
    const QRect icon = tray.geometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(icon));

    // Resting the pointer on the icon shows the time of the last tick as its tip...
    const QString first = "10:20:30 Tuesday, December 15 2026 (local) ";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().caption() == first; }, 3000));
    pointTo(icon.center());
    // Seen once: no tip at all. Where the icon is then tells whether the notification
    // area had moved it after its place was read.
    const auto place = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTooltip() == first; }, 10000))
        << "tip \"" << shownTooltip().toStdString() << "\"; icon read at " << place(icon)
        << ", now at " << place(tray.geometry());
    shot("tray-tip-1");
    // ...and, the time having moved on, the new time.
    const QString second = "10:20:34 Tuesday, December 15 2026 (local) ";
    fake.time.set({2026, 12, 15, 10, 20, 34});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().caption() == second; }, 3000));
    pointTo(icon.center() - QPoint(0, 60));
    QTest::qWait(300);
    pointTo(icon.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTooltip() == second; }, 10000))
        << shownTooltip().toStdString();
    shot("tray-tip-2");

    // The right button opens the tray menu.
    xdotool({"click", "3"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->trayWindow()->menu().isVisible(); }, 10000));
    shot("tray-menu");
    xdotool({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->trayWindow()->menu().isVisible(); }, 10000));

    // A double-click with the left button restores the window and takes the icon away.
    pointTo(icon.center());
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().isVisible() && !window().isMinimized(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.shown(); }, 10000));
    EXPECT_EQ(window().windowTitle(), "ZARV 2000");
    EXPECT_EQ(property(windowId(), "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"ZARV 2000\"");
    shot("tray-restored");
}

// Qt's own complaints about the window system, caught while a test runs.
class QtComplaints {
public:
    QtComplaints() {
        lines().clear();
        previous() = qInstallMessageHandler(&QtComplaints::heard);
    }
    ~QtComplaints() { qInstallMessageHandler(previous()); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> heard;
        return heard;
    }

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void heard(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("internal error")))
            lines().push_back(text.toStdString());
        if (previous())
            previous()(type, context, text);
    }
};

QPoint centreOf(QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

// Pinned, to the tray with the window's own minimise button and back with a double-click
// on the icon: the window floats again, the pin says so, and for the seconds after, every
// face on the screen is what the window paints: one second hand, no trace of another.
TEST_F(Desktop, PinnedThroughTheTrayItFloatsAgainAndEachFaceShowsOneSecondHand) {
    QtComplaints complaints;
    AppSettings stored = userSettings();
    stored.minimizeToTray = kTrue;
    fake.time.set({2026, 12, 15, 10, 20, 30});
    realStacking = true;
    startOnDesktop(stored, true);
    pointTo(centreOf(window().control("Option1")));
    xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().floating(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11WindowView(&window()).above; }, 5000));

    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip == 0 ? "first trip" : "second trip");
        pointTo(centreOf(window().control("Image2")));
        xdotool({"click", "1"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray.shown() && !window().isVisible(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !tray.geometry().isEmpty() && tray.geometry().topLeft() != QPoint(0, 0); },
            5000));
        QTest::qWait(300);
        pointTo(tray.geometry().center());
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window().isVisible() && !window().isMinimized() && !tray.shown(); },
            10000));
        // The window manager has the window back in its own time: watch the seconds after.
        for (int second = 31; second <= 37; ++second) {
            fake.time.set({2026, 12, 15, 10, 20 + trip, second});
            QTest::qWait(1000);
            const QImage seen = screenOf(&window()), painted = paintedNow(&window());
            EXPECT_TRUE(seen == painted) << "at second " << second;
            if (seen != painted && !qEnvironmentVariable("ZARV_SHOTS").isEmpty()) {
                seen.save(qEnvironmentVariable("ZARV_SHOTS") + "/seen.png");
                painted.save(qEnvironmentVariable("ZARV_SHOTS") + "/painted.png");
            }
        }
        EXPECT_TRUE(window().floating());
        EXPECT_TRUE(x11WindowView(&window()).above);
    }
    shot("pinned-after-tray");
    // Released with a double-click on the pin: the pin and the window manager agree again.
    pointTo(centreOf(window().control("Option1")));
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window().floating(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !x11WindowView(&window()).above; }, 5000));
    EXPECT_TRUE(complaints.lines().empty()) << complaints.lines().front();
}

}  // namespace

// Minimised with the time in the caption: the caption goes on changing every second and
// the window manager sees it, but the program is woken neither by its own change nor by
// the window manager's answer. Brought back by the window manager alone, the program
// knows it is no longer minimised and hears of property changes again.
void Desktop::captionUnheardWhileMinimizedThenRestored() {
    PropertyEvents events(window().winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isMinimized(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().caption() == "10:20:30 Tuesday, December 15 2026 (local) "; }, 3000));
    QTest::qWait(300);
    events.count = 0;
    fake.time.set({2026, 12, 15, 10, 20, 34});
    const QString later = "10:20:34 Tuesday, December 15 2026 (local) ";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().caption() == later; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return property(windowId(), "_NET_WM_VISIBLE_NAME").contains(later); }, 3000))
        << property(windowId(), "_NET_WM_VISIBLE_NAME").toStdString();
    EXPECT_EQ(property(windowId(), "WM_NAME"), "WM_NAME(STRING) = \"" + later + "\"");
    QTest::qWait(300);
    EXPECT_EQ(events.count, 0);

    xdotool({"windowactivate", windowId()});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().isVisible() && !window().isMinimized(); }, 10000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().windowTitle() == "ZARV 2000"; }, 3000));
    // Both names, as the toolkit would have written them, whichever way they went.
    EXPECT_EQ(property(windowId(), "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"ZARV 2000\"");
    EXPECT_EQ(property(windowId(), "WM_NAME"), "WM_NAME(STRING) = \"ZARV 2000\"");
    events.count = 0;
    window().setWindowTitle(QStringLiteral("ZARV 2000 "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.count > 0; }, 3000));
}

namespace {

TEST_F(Desktop, MinimizedByTheWindowManagerTheCaptionChangesUnheard) {
    fake.time.set({2026, 12, 15, 10, 20, 30});
    startOnDesktop(userSettings(), true);
    xdotool({"windowminimize", windowId()});
    captionUnheardWhileMinimizedThenRestored();
}

TEST_F(Desktop, StartedMinimizedTheCaptionChangesUnheard) {
    AppSettings stored = userSettings();
    stored.startMinimized = kTrue;
    fake.time.set({2026, 12, 15, 10, 20, 30});
    startOnDesktop(stored, true, /*shown=*/false);
    captionUnheardWhileMinimizedThenRestored();
}

TEST_F(Desktop, RightClickOnClockFiveAndItsSettingsItemOpensTheSettingsForClockFive) {
    startOnDesktop(userSettings(), /*recordClockSettings=*/false);
    QWidget* clockFive = control("EC");
    pointTo(clockFive->mapToGlobal(clockFive->rect().center()));
    xdotool({"click", "3"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return MenuFrm::instance() && MenuFrm::instance()->isVisible(); }, 10000));
    MenuFrm* menu = MenuFrm::instance();
    // On the screen, not only asked for: until then the pointer is still over the clock.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(menu->item(MenuItemId::SetClock)->text(), " Settings for Clock 5");

    QLabel* item = menu->item(MenuItemId::SetClock);
    pointTo(item->mapToGlobal(QPoint(40, item->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->highlighted(MenuItemId::SetClock); }, 10000));
    shot("menu-clock-5");
    xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return SetTimeFrm::instance() && SetTimeFrm::instance()->isVisible(); }, 10000));
    EXPECT_FALSE(MenuFrm::instance());
    EXPECT_EQ(SetTimeFrm::instance()->findChild<QLineEdit*>("LTxt")->text(), "KATHMANDU");
    EXPECT_EQ(run().clockEdit.letter, "E");
    shot("settings-clock-5");
}

TEST_F(Desktop, ThePointerLeavingTheMenuClosesIt) {
    startOnDesktop(userSettings(), true);
    QWidget* clockThree = control("CC");
    pointTo(clockThree->mapToGlobal(clockThree->rect().center()));
    xdotool({"click", "3"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return MenuFrm::instance() && MenuFrm::instance()->isVisible(); }, 10000));
    MenuFrm* menu = MenuFrm::instance();
    // On the screen, not only asked for: until then the pointer is still over the clock.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Across the items it stays; out through its top margin into the window's caption
    // strip, it goes.
    pointTo(menu->item(MenuItemId::Alarm)->mapToGlobal(QPoint(30, 8)));
    pointTo(menu->item(MenuItemId::CalOrUtc)->mapToGlobal(QPoint(30, 8)));
    EXPECT_TRUE(MenuFrm::instance());
    const QPoint top = menu->mapToGlobal(QPoint(40, 0));
    xdotool({"mousemove", QString::number(top.x()), QString::number(top.y() + 1)});
    QTest::qWait(100);  // a flick straight past the margin may never touch it
    xdotool({"mousemove", QString::number(top.x()), QString::number(top.y() - 30)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MenuFrm::instance(); }, 10000));
}

TEST_F(Desktop, TheLogoOnTheMenuOpensTheAboutCardAndAClickClosesIt) {
    startOnDesktop(userSettings(), true);
    QWidget* clockOne = control("LC");
    pointTo(clockOne->mapToGlobal(clockOne->rect().center()));
    xdotool({"click", "3"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return MenuFrm::instance(); }, 10000));
    MenuFrm* menu = MenuFrm::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QWidget* logo = menu->findChild<QWidget*>("Image6");
    pointTo(logo->mapToGlobal(logo->rect().center()));
    shot("menu-local-clock");
    xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return AbtFrm::instance(); }, 10000));
    AbtFrm* card = AbtFrm::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    EXPECT_FALSE(MenuFrm::instance());
    EXPECT_EQ(card->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    shot("about-card");
    pointTo(card->mapToGlobal(QPoint(card->width() / 2, card->height() / 2)));
    xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AbtFrm::instance(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isActiveWindow(); }, 10000));
}

}  // namespace
}  // namespace zarv

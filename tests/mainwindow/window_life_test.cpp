// The clock window's life on a real desktop: to the tray and back many times over,
// minimised by the window manager, floated, with the notification area quitting and
// coming back; the reminder that must stay up; the frames of the small windows; notices
// that must not end the program, and the exit that must save.
#include <QMessageBox>
#include <QPushButton>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "alarm/alarm_service.h"
#include "daylight/sunlight_frm.h"
#include "help/help_service.h"
#include "help/hlp_topics_frm.h"
#include "mainwindow/desktop_fixture.h"
#include "mainwindow/tray_frm.h"
#include "platform/message_box.h"
#include "prefs/prefs_frm.h"
#include "support/desktop_session.h"
#include "timesync/syst_time_frm.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

QString idOf(const QWidget& w) {
    return QString::number(w.winId());
}

// The visible top-level window of that name, if any.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The actions the window manager allows on a window (_NET_WM_ALLOWED_ACTIONS).
QString allowedActions(const QWidget& w) {
    return property(idOf(w), "_NET_WM_ALLOWED_ACTIONS");
}

class WindowLifeOnDesktop : public Desktop {
protected:
    void startInTrayMode() {
        AppSettings stored = userSettings();
        stored.minimizeToTray = kTrue;
        fake.time.set({2026, 12, 15, 10, 20, 30});
        startOnDesktop(stored, true);
    }
    // The clock window is in the tray: hidden, the icon shown, the caption following the
    // time in seconds; and it stays so while late answers of the window manager arrive.
    void expectInTray(int cycle) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray.shown() && !window().isVisible(); }, 5000))
            << "cycle " << cycle << ": icon " << tray.shown() << ", window visible "
            << window().isVisible();
        QTest::qWait(250);
        ASSERT_TRUE(tray.shown()) << "cycle " << cycle << ": the icon went";
        ASSERT_FALSE(window().isVisible()) << "cycle " << cycle << ": the window came back";
        const int second = cycle % 60;
        fake.time.set({2026, 12, 15, 10, 21, second});
        window().tick();
        const QString expected = QStringLiteral("10:21:%1 Tuesday, December 15 2026 (local) ")
                                     .arg(second, 2, 10, QChar('0'));
        ASSERT_EQ(window().caption(), expected) << "cycle " << cycle << ": a stale caption";
        ASSERT_FALSE(window().secondTimer().everyMinute()) << "cycle " << cycle;
    }
    // Back on the desktop: shown, not minimised, no icon.
    void expectOnDesktop(int cycle) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window().isVisible() && !window().isMinimized() && !tray.shown(); }, 5000))
            << "cycle " << cycle << ": visible " << window().isVisible() << ", minimised "
            << window().isMinimized() << ", icon " << tray.shown();
        QTest::qWait(150);
        ASSERT_TRUE(window().isVisible() && !window().isMinimized() && !tray.shown())
            << "cycle " << cycle << ": left the desktop again";
    }
    void doubleClickIcon() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.geometry().isEmpty(); }, 5000));
        pointTo(tray.geometry().center());
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    }
    // The small grey minimise button: with the pointer where the window is on the screen,
    // or, while the window system has not shown it there yet, straight to the button.
    void clickMinimiseButton() {
        QWidget* button = control("Image2");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window().isVisible() && !window().isMinimized(); }, 5000));
        if (QTest::qWaitForWindowExposed(&window(), 3000)) {
            pointTo(button->mapToGlobal(button->rect().center()));
            xdotool({"click", "1"});
        } else {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
    }
};

TEST_F(WindowLifeOnDesktop, TheMinimiseButtonAndTheIconAHundredTimes) {
    startInTrayMode();
    for (int cycle = 1; cycle <= 100; ++cycle) {
        ASSERT_NO_FATAL_FAILURE(clickMinimiseButton());
        ASSERT_NO_FATAL_FAILURE(expectInTray(cycle));
        ASSERT_NO_FATAL_FAILURE(doubleClickIcon());
        ASSERT_NO_FATAL_FAILURE(expectOnDesktop(cycle));
    }
}

TEST_F(WindowLifeOnDesktop, TheWindowManagersMinimiseAndTheIconFiftyTimes) {
    startInTrayMode();
    for (int cycle = 1; cycle <= 50; ++cycle) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        xdotool({"windowminimize", idOf(window())});
        ASSERT_NO_FATAL_FAILURE(expectInTray(cycle));
        ASSERT_NO_FATAL_FAILURE(doubleClickIcon());
        ASSERT_NO_FATAL_FAILURE(expectOnDesktop(cycle));
    }
}

// Floating and releasing make the window anew for the window system; the caption written
// while minimised goes to the window there is now.
TEST_F(WindowLifeOnDesktop, AfterFloatingTheMinimisedCaptionStillTicks) {
    fake.time.set({2026, 12, 15, 10, 20, 30});
    startOnDesktop(userSettings(), true);
    // Minimised while floating, then after the float was released.
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            QTest::mouseClick(control("Option1"), Qt::LeftButton, {}, QPoint(3, 3));
        else
            window().releaseFloat();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        xdotool({"windowminimize", idOf(window())});
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().isMinimized(); }, 5000));
        for (const int second : {41, 42}) {
            fake.time.set({2026, 12, 15, 10, 20, second});
            const QString caption =
                QStringLiteral("10:20:%1 Tuesday, December 15 2026 (local) ").arg(second);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return property(idOf(window()), "WM_NAME").contains(caption); }, 3000))
                << "round " << round << ": " << property(idOf(window()), "WM_NAME").toStdString();
        }
        xdotool({"windowactivate", idOf(window())});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window().isVisible() && !window().isMinimized(); }, 5000));
    }
}

TEST_F(WindowLifeOnDesktop, TheTrayHostQuittingBringsTheWindowBackAndANewOneTakesItAgain) {
    startInTrayMode();
    ASSERT_NO_FATAL_FAILURE(clickMinimiseButton());
    ASSERT_NO_FATAL_FAILURE(expectInTray(0));

    desktop::stopTrayHost();
    ASSERT_NO_FATAL_FAILURE(expectOnDesktop(1));
    shot("tray-host-gone");

    desktop::startTrayHost();
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(clickMinimiseButton());
    ASSERT_NO_FATAL_FAILURE(expectInTray(2));
    ASSERT_NO_FATAL_FAILURE(doubleClickIcon());
    ASSERT_NO_FATAL_FAILURE(expectOnDesktop(3));
}

TEST_F(WindowLifeOnDesktop, TheReminderComesBackWhenTheWindowManagerMinimisesIt) {
    startOnDesktop(userSettings(), true);
    app->alarm().open();
    app->alarm().alarmWindow()->Set();
    app->alarm().fire();
    AlarmMsgFrm* reminder = app->alarm().messageWindow();
    ASSERT_TRUE(reminder);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reminder));
    shot("reminder");
    for (int round = 0; round < 3; ++round) {
        xdotool({"windowminimize", idOf(*reminder)});
        QElapsedTimer away;
        away.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return reminder->isVisible() && !reminder->isMinimized(); }, 3000));
        QTest::qWait(600);  // the next ticks leave it up
        EXPECT_TRUE(reminder->isVisible() && !reminder->isMinimized()) << "round " << round;
        EXPECT_LT(away.elapsed(), 1700) << "round " << round;
    }
    app->alarm().stopAlarm();
}

// The Motif hints' functions word (0 when the window states none).
unsigned motifFunctions(const QWidget& w) {
    const QString hints = property(idOf(w), "_MOTIF_WM_HINTS");
    const QStringList words = hints.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (words.size() < 2 || !(words[0].trimmed().toUInt(nullptr, 16) & 1))
        return 0;
    return words[1].trimmed().toUInt(nullptr, 16);
}

// Windows without minimise or maximise buttons ask the window manager for none. One that
// offers the minimise all the same (openbox does, on every window) cannot keep them
// minimised; the clock window may be minimised, not maximised.
TEST_F(WindowLifeOnDesktop, SmallWindowsCannotBeMinimisedNorMaximised) {
    startOnDesktop(userSettings(), true);
    constexpr unsigned kMinimise = 0x8, kMaximise = 0x10;
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"alarm settings",
         [this] {
             app->alarm().open();
             return app->alarm().alarmWindow();
         }},
        {"reminder",
         [this] {
             app->alarm().alarmWindow()->Set();
             app->alarm().fire();
             return app->alarm().messageWindow();
         }},
        {"clock settings",
         [this] {
             return SetTimeFrm::openFor(app->context(), platform, 'C', QStringLiteral("TOKYO"));
         }},
        {"daylight map",
         [this] {
             app->openDaylightMap();
             return SunlightFrm::instance();
         }},
        {"system time",
         [this] {
             window().hooks().openSystemTime();
             return topLevel("SystTimeFrm");
         }},
        {"preferences",
         [this] {
             window().hooks().openPreferences();
             return topLevel("PrefsFrm");
         }},
        {"help topics",
         [this] {
             window().hooks().openHelpTopics();
             return topLevel("HlpTopicsFrm");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.open();
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->raise();
        shot((std::string("frame-") + c.name).c_str());
        const unsigned functions = motifFunctions(*w);
        EXPECT_NE(functions, 0u);
        EXPECT_EQ(functions & (kMinimise | kMaximise), 0u);
        QString actions;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (actions = allowedActions(*w)).contains("_NET_WM_ACTION_MOVE"); }, 3000));
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();

        xdotool({"windowminimize", idOf(*w)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible() && !w->isMinimized(); }, 3000));
        QTest::qWait(300);
        EXPECT_TRUE(w->isVisible() && !w->isMinimized());
    }
    SunlightFrm::instance()->openPalette();
    shot("daylight-palette");
    app->alarm().stopAlarm();
    const QString clock = allowedActions(window());
    EXPECT_TRUE(clock.contains("_NET_WM_ACTION_MINIMIZE")) << clock.toStdString();
    EXPECT_FALSE(clock.contains("_NET_WM_ACTION_MAXIMIZE")) << clock.toStdString();
}

// Real message boxes, answered by a "user" who presses `answer` on each as it comes.
class Answering : public QObject {
public:
    explicit Answering(QMessageBox::StandardButton answer) {
        timer_.callOnTimeout([this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            if (QAbstractButton* b = box->button(answer))
                b->click();
        });
        timer_.start(150);
    }
    QStringList texts;

private:
    QTimer timer_;
};

class ProgramLife : public WindowLifeOnDesktop {
protected:
    // Runs the program's event loop as the program does, with `script` run in it; returns
    // the exit code, or 42 when nothing ended the program within `ms` after the script.
    int runProgram(const std::function<void()>& script, int ms = 1500) {
        QTimer::singleShot(0, [&] {
            script();
            QTimer::singleShot(ms, [] { QCoreApplication::exit(42); });
        });
        return QApplication::exec();
    }
    // In tray mode, with the real message boxes.
    void startWithRealNotices() {
        AppSettings stored = userSettings();
        stored.minimizeToTray = kTrue;
        platform = fake.platform();
        platform.tray = &tray;
        platform.messages = &realMessages;
        saveSettingsFile(folder.file("zarv.ini"), stored);
        app = std::make_unique<Application>(folder.path() + "/", platform);
        app->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    QAction* trayItem(const char* name) {
        return app->trayWindow()->menu().findChild<QAction*>(QString::fromLatin1(name));
    }
    QtMessageBoxes realMessages;
};

TEST_F(ProgramLife, NoticesFromTheTrayMenuLeaveTheProgramRunning) {
    std::ofstream(folder.file("a1.exe"), std::ios::binary) << std::string(100, 'x');
    fake.processes.failing = {folder.path() + "/a1.exe"};
    ASSERT_NO_FATAL_FAILURE(startWithRealNotices());
    ASSERT_NO_FATAL_FAILURE(clickMinimiseButton());
    ASSERT_NO_FATAL_FAILURE(expectInTray(0));

    Answering user(QMessageBox::Ok);
    const int code = runProgram([&] {
        // "ZARV Alarm", then "Cancel Alarm": the notice comes with every window hidden.
        trayItem("TBAlrmMnu")->trigger();
        app->alarm().alarmWindow()->cancelAlarm();
        // An accessory that cannot be started.
        trayItem("Acc1Mnu")->trigger();
    });
    EXPECT_EQ(code, 42) << "the program ended";
    EXPECT_EQ(user.texts, (QStringList{"You have cancelled the alarm. No alarm will occur.",
                                       "ZARV accessory 1 could not be launched."}));
    EXPECT_TRUE(tray.shown());
}

TEST_F(ProgramLife, ExitFromTheTrayEndsAfterTheQuestionsWithTheSettingsSaved) {
    ASSERT_NO_FATAL_FAILURE(startWithRealNotices());
    app->alarm().open();
    app->alarm().alarmWindow()->Set();
    settings().datePanelShown = kTrue;  // a change made in this run
    ASSERT_NO_FATAL_FAILURE(clickMinimiseButton());
    ASSERT_NO_FATAL_FAILURE(expectInTray(0));

    Answering user(QMessageBox::Yes);
    const int code = runProgram([&] { trayItem("EndMnu")->trigger(); }, 5000);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(user.texts.size(), 1);
    EXPECT_TRUE(user.texts[0].startsWith("A reminder alarm has been set in ZARV."));
    const AppSettings saved = storedSettings();
    EXPECT_EQ(saved.datePanelShown, kTrue);
    EXPECT_EQ(saved.hasRunBefore, kTrue);
}

}  // namespace
}  // namespace zarv

// Every window of the program opened the way a user opens it, at a fixed time, and drawn.
// With ZARV_SHOTS set to a folder, each picture is saved there under the name of the step
// that opened it, so two builds can be compared picture for picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>

#include "alarm/alarm_service.h"
#include "core/settings_file.h"
#include "daylight/sunlight_frm.h"
#include "mainwindow/application.h"
#include "prefs/prefs_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "timesync/act_done_frm.h"
#include "timesync/ctimes_frm.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

struct Layout {
    const char* name;
    std::function<void(AppSettings&)> set;
};

class WindowGallery : public ::testing::Test {
protected:
    void start(const Layout& layout) {
        AppSettings s;
        s.hasRunBefore = kTrue;
        s.windowWidth = 7625;
        s.windowHeight = 2290;
        s.clocks[kClockA].caption = "HOME";
        s.clocks[kClockC] = {"NEW YORK", -5, 0};
        s.clocks[kClockD] = {"TOKYO", 9, 0};
        layout.set(s);
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), s));
        fakes.time.set({2026, 9, 16, 14, 25, 37});
        app = std::make_unique<Application>(folder.path() + "/", fakes.platform());
        app->start();
        QApplication::processEvents();
    }

    // Runs `open` and draws every window it brought up; there must be at least one.
    void shoot(const char* step, const std::function<void()>& open) {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        open();
        QApplication::processEvents();
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w))
                continue;
            const QImage picture = w->grab().toImage();
            EXPECT_FALSE(picture.isNull()) << step;
            EXPECT_EQ(picture.size(), w->size() * w->devicePixelRatioF()) << step;
            save(QStringLiteral("%1-%2").arg(QString::fromLatin1(step)).arg(n++), picture);
        }
        EXPECT_GT(n, 0) << step << " opened no window";
    }

    static void save(const QString& name, const QImage& picture) {
        const QString folder = qEnvironmentVariable("ZARV_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + "/" + name + ".png")) << name.toStdString();
    }

    TempFolder folder;
    FakePlatform fakes;
    std::unique_ptr<Application> app;
};

TEST_F(WindowGallery, TheClockWindowInEachLayout) {
    const Layout layouts[] = {
        {"clock-grey", [](AppSettings&) {}},
        {"clock-date", [](AppSettings& s) { s.datePanelShown = kTrue; }},
        {"clock-black",
         [](AppSettings& s) {
             s.darkPanel = 1;
             s.datePanelShown = kTrue;
         }},
        {"clock-narrow", [](AppSettings& s) { s.windowWidth = 5495; }},
        {"clock-no-analogues", [](AppSettings& s) { s.windowHeight = 1330; }},
    };
    for (const Layout& layout : layouts) {
        ASSERT_NO_FATAL_FAILURE(start(layout));
        const QImage picture = app->window().grab().toImage();
        EXPECT_FALSE(picture.isNull()) << layout.name;
        save(QString::fromLatin1(layout.name), picture);
        app.reset();
    }
}

TEST_F(WindowGallery, EveryOtherWindow) {
    ASSERT_NO_FATAL_FAILURE(start({"grey", [](AppSettings&) {}}));
    ClockWindowHooks& hooks = app->window().hooks();
    shoot("menu", [&] { hooks.openPopupMenu(); });
    shoot("settings-clock3", [&] {
        hooks.closePopupMenu();
        hooks.openClockSettings('C', QStringLiteral("NEW YORK"));
    });
    SetTimeFrm::instance()->hide();
    shoot("settings-local", [&] { hooks.openClockSettings('B', QStringLiteral("GMT / UTC")); });
    SetTimeFrm::instance()->hide();
    shoot("settings-dst", [&] {
        QTest::mouseClick(SetTimeFrm::instance()->findChild<QPushButton*>("Command1"),
                          Qt::LeftButton);
        SetTimeFrm::instance()->show();
    });
    shoot("alarm", [&] { hooks.openAlarm(); });
    shoot("reminder", [&] { app->alarm().fire(); });
    shoot("system-time", [&] { hooks.openSystemTime(); });
    shoot("preferences", [&] { hooks.openPreferences(); });
    PrefsFrm::instance()->hide();
    shoot("preferences-display", [&] {
        QTest::mouseClick(PrefsFrm::instance()->findChild<QPushButton*>("ClkDisCmd"),
                          Qt::LeftButton);
        PrefsFrm::instance()->show();
    });
    shoot("daylight", [&] { app->openDaylightMap(); });
    shoot("palette", [&] { SunlightFrm::instance()->openPalette(); });
    shoot("help-topics", [&] { hooks.openHelpTopics(); });
    shoot("getting-started", [&] { hooks.openGettingStarted(); });
    shoot("about", [&] { hooks.openAbout(); });
    Platform platform = fakes.platform();
    shoot("newsletter", [&] {
        CTimesFrm::open(app->context(), platform,
                        {"Summer time", "Body text\nwith two lines", "", true}, {});
    });
    shoot("auto-correct-note", [&] {
        ACTdoneFrm::showNote(app->context(), platform, QStringLiteral("Clock corrected."));
    });
    delete CTimesFrm::instance();
    delete ACTdoneFrm::instance();
}

}  // namespace
}  // namespace zarv

// The preferences reach the clock window at once: background, face, colours, taskbar
// and scheduler choices, and the settings file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "prefs/prefs_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

// Runs the real application and its preferences window against a fake platform and a settings file
// in a temporary folder. Tests click controls by name, then look at the clock window, the settings
// in memory or the file on disk.
class PreferencesFlow : public ::testing::Test {
protected:
    void SetUp() override {
        AppSettings stored;
        stored.hasRunBefore = kTrue;
        stored.windowWidth = 7625;
        stored.windowHeight = 2290;
        // Stored before the application is built, so that it starts from an existing file.
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
        fake.time.set({2026, 12, 15, 10, 20, 30});
        app = std::make_unique<Application>(folder.path() + "/", fake.platform());
        app->start();
        ASSERT_TRUE(app->window().hooks().openPreferences);
        app->window().hooks().openPreferences();
        prefs = PrefsFrm::instance();
        ASSERT_NE(prefs, nullptr);
    }
    // Clicks near the left edge at half height, where a check box or radio button has its
    // indicator; the middle of a wide control may lie beyond its text and miss. A failed ASSERT
    // here leaves only this helper, and the test goes on.
    void click(const char* name) {
        QWidget* c = prefs->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }
    // Reads the file afresh, so a check on the result proves that a choice was written and not
    // just held in memory.
    AppSettings savedFile() const {
        AppSettings saved;
        EXPECT_EQ(loadSettingsFile(folder.file("zarv.ini"), saved), LoadResult::Loaded);
        return saved;
    }
    QColor background(const char* control) {
        return app->window().control(control)->palette().color(QPalette::Window);
    }

    // Members are destroyed in reverse order: the application goes before the fake platform and
    // the folder it was given. The pointer to the preferences window is borrowed and is not
    // deleted here.
    TempFolder folder;
    FakePlatform fake;
    std::unique_ptr<Application> app;
    PrefsFrm* prefs = nullptr;
};

TEST_F(PreferencesFlow, BackgroundFaceAndColoursChangeTheClockWindowAtOnce) {
    ZarvFrm& clocks = app->window();
    // Without this check a panel that was black from the start would make the later comparison
    // meaningless.
    EXPECT_NE(background("Cpanel"), QColor(Qt::black));

    auto* black = prefs->findChild<QRadioButton*>("Black");
    // The Black button ignores clicks until the pointer has moved over it, so a move without any
    // button pressed is delivered first. sendEvent returns after delivery, which lets the event
    // live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(black, &move);
    click("Black");
    EXPECT_EQ(background("Cpanel"), QColor(Qt::black));
    EXPECT_EQ(app->run().faceRedraw, kRedrawStyleChanged);

    click("ClkDisCmd");
    QTest::mouseClick(prefs->findChild<QWidget*>("ClockColImg(2)"), Qt::LeftButton);
    EXPECT_EQ(app->settings().handColour, 0x0000FFFF);  // style 2: yellow hands
    EXPECT_EQ(savedFile().faceStyle, 2);                // written at once

    // Choosing a face collapsed the display frame, so it has to be opened again before a colour
    // sample can be clicked.
    click("ClkDisCmd");
    QTest::mouseClick(prefs->findChild<QWidget*>("DCcolsel(2)"), Qt::LeftButton);
    EXPECT_TRUE(clocks.control("LocTime")->styleSheet().contains("#ffffff"));
    EXPECT_FALSE(clocks.control("LocDay")->styleSheet().contains("#ffffff"));
    EXPECT_EQ(savedFile().digitalColour, 0x00FFFFFF);

    // The next minute's tick draws the hands in the new colours.
    fake.time.set({2026, 12, 15, 10, 21, 0});
    // The tick consumes the redraw request left by the style change, which is why the flag is back
    // at none.
    clocks.tick();
    EXPECT_EQ(app->run().faceRedraw, kRedrawNone);
}

TEST_F(PreferencesFlow, SchedulerAndTaskbarChoicesReachTheClockWindowAndTheFile) {
    ZarvFrm& clocks = app->window();
    EXPECT_FALSE(clocks.schedulerTimer().isActive());
    click("AutoChk");
    auto* time = prefs->findChild<QLineEdit*>("AutCorrTime");
    // Selecting all first makes the typed text replace the old time. It is stored with two hour
    // digits, so 6:05 is in the file as 06:05.
    time->selectAll();
    QTest::keyClicks(time, "6:05");
    click("Option1");
    click("StChk");
    // The scheduler choice is stored when the window closes, so the timer and the file are checked
    // only after this.
    EXPECT_TRUE(prefs->close());
    QApplication::processEvents();
    EXPECT_EQ(PrefsFrm::instance(), nullptr);
    EXPECT_TRUE(clocks.schedulerTimer().isActive());
    EXPECT_EQ(clocks.schedulerTimer().interval(), 60000);

    const AppSettings saved = savedFile();
    EXPECT_EQ(saved.autoCorrectEnabled, kTrue);
    EXPECT_EQ(saved.autoCorrectTime, std::optional<std::string>("06:05"));
    EXPECT_EQ(saved.minimizedCaptionMode, -1);
    EXPECT_EQ(saved.minimizeToTray, kTrue);
    EXPECT_EQ(saved.proxyServer, "your.proxy.server:8080");
}

TEST_F(PreferencesFlow, OpeningReleasesTheFloatOnTop) {
    // The setup has already opened the window once. It is closed so that the float can be switched
    // on and the next opening has something to release, both in the clock window and at the
    // platform.
    prefs->close();
    ZarvFrm& clocks = app->window();
    QTest::mouseClick(clocks.control("Option1"), Qt::LeftButton);
    ASSERT_TRUE(clocks.floating());
    clocks.hooks().openPreferences();
    EXPECT_FALSE(clocks.floating());
    EXPECT_FALSE(fake.stacking.topmost);
}

}  // namespace
}  // namespace zarv

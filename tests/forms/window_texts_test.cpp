// Every fixed text of every window, and every shipped place name in each control that
// shows one, fits its control: nothing is cut off at either end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "alarm/alarm_frm.h"
#include "core/settings_file.h"
#include "help/cxhlp_frm.h"
#include "help/help_catalogue.h"
#include "help/hlp_topics_frm.h"
#include "mainwindow/application.h"
#include "prefs/prefs_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/text_fit.h"
#include "timesync/syst_time_frm.h"
#include "zones/dst_info.h"
#include "zones/place_zones.h"
#include "zones/places.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

// Every shipped place name, and a caption typed to the full 15 characters.
QStringList captionsToTry() {
    QStringList names;
    for (const PlaceGroup& g : placeGroups())
        for (const char* n : g.names)
            names << QString::fromUtf8(n);
    names << QStringLiteral("LOWER HUTT N.Z.") << QStringLiteral("WWWWWWWWWWWWWWW");
    return names;
}

class WindowTextsTest : public ::testing::Test {
protected:
    void startClockWindow(bool firstRun, bool datePanel, bool dark) {
        AppSettings s;
        s.hasRunBefore = firstRun ? 0 : kTrue;
        s.windowWidth = 7625;
        s.windowHeight = 2290;
        s.datePanelShown = datePanel ? kTrue : kFalse;
        s.darkPanel = dark ? 1 : 0;
        s.clocks[kClockA].caption = "HOME";
        s.clocks[kClockC].caption = "TOKYO";
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), s));
        app = std::make_unique<Application>(folder.path() + "/", fakes.platform());
        app->start();
        QApplication::processEvents();
    }

    TempFolder folder;
    FakePlatform fakes;
    std::unique_ptr<Application> app;
};

TEST_F(WindowTextsTest, ClockWindowInEveryLayoutAndWithTheLongestDates) {
    // A Wednesday in September: the longest weekday and month names.
    fakes.time.set({2026, 9, 16, 23, 59, 58});
    for (const bool dark : {false, true}) {
        for (const bool firstRun : {true, false}) {
            SCOPED_TRACE(std::string(dark ? "black" : "grey") + (firstRun ? ", first run" : ""));
            startClockWindow(firstRun, !firstRun, dark);
            EXPECT_EQ(clippedTexts(&app->window()), QStringList());
            app.reset();
        }
    }
}

TEST_F(WindowTextsTest, ClockWindowCaptionsShowEveryPlaceName) {
    startClockWindow(false, false, false);
    ZarvFrm& w = app->window();
    for (const QString& name : captionsToTry()) {
        for (int clock = kClockC; clock <= kClockG; ++clock)
            app->settings().clocks[static_cast<std::size_t>(clock)].caption = name.toStdString();
        w.pushClockCaptions();
        w.control<QLabel>("LocCap")->setText(name);
        EXPECT_EQ(clippedTexts(&w), QStringList()) << name.toStdString();
    }
}

TEST_F(WindowTextsTest, AlarmSystemTimeAndPreferencesWindows) {
    startClockWindow(false, false, false);
    ClockWindowHooks& hooks = app->window().hooks();
    hooks.openAlarm();
    hooks.openSystemTime();
    hooks.openPreferences();
    QApplication::processEvents();
    const std::pair<const char*, QWidget*> windows[] = {
        {"alarm", app->alarm().alarmWindow()},
        {"system time", SystTimeFrm::instance()},
        {"preferences", PrefsFrm::instance()},
    };
    for (const auto& [name, w] : windows) {
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(clippedTexts(w), QStringList()) << name;
    }
}

class SettingsWindowTextsTest : public ::testing::Test, public TestContext {
protected:
    SettingsWindowTextsTest() {
        run.appFolder = folder.path() + "/";
        context.saveSettings = [] {};
        context.pushClockCaptions = [] {};
        context.updateCaptions = [] {};
        context.alarmMessageVisible = [] { return false; };
        settings.clocks[kClockC] = {"NEW YORK", -5, 0};
    }
    ~SettingsWindowTextsTest() override { delete SetTimeFrm::instance(); }

    SetTimeFrm* open(char letter, const QString& caption) {
        SetTimeFrm* w = SetTimeFrm::openFor(context, platform, letter, caption);
        QApplication::processEvents();
        w->activated();
        return w;
    }

    TempFolder folder;
    FakePlatform fakes;
    Platform platform = fakes.platform();
};

TEST_F(SettingsWindowTextsTest, EveryStateOfTheWindow) {
    SetTimeFrm* w = open('C', "NEW YORK");
    EXPECT_EQ(clippedTexts(w), QStringList()) << "clocks 3 to 7";
    open('B', "GMT / UTC");
    EXPECT_EQ(clippedTexts(w), QStringList()) << "local zone";
    // The DST panel with each of its instructions.
    QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* search = w->findChild<QLineEdit*>("SearchText");
    auto* instruction = w->findChild<QLabel*>("InstructLbl");
    EXPECT_EQ(instruction->text(), QString::fromLatin1(kInstructSearch));
    EXPECT_EQ(clippedTexts(w), QStringList()) << "DST panel";
    for (const char* text : {"tokyo", "tokyo", "zzzz"}) {
        search->setText(QString::fromLatin1(text));
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(clippedTexts(w), QStringList()) << instruction->text().toStdString();
    }
    EXPECT_EQ(instruction->text(), QString::fromLatin1(kInstructNoMatch));
}

TEST_F(SettingsWindowTextsTest, CaptionBoxAndPlaceListShowEveryPlaceName) {
    SetTimeFrm* w = open('C', "NEW YORK");
    auto* caption = w->findChild<QLineEdit*>("LTxt");
    for (const QString& name : captionsToTry()) {
        caption->setText(name);  // as a place click or the clock window writes it
        EXPECT_EQ(clippedTexts(w), QStringList()) << name.toStdString();
    }
    // Each offset's place list.
    for (const PlaceGroup& g : placeGroups()) {
        w->MapClik(g.offsetHours);
        EXPECT_EQ(clippedTexts(w), QStringList()) << g.offsetHours;
    }
}

TEST_F(SettingsWindowTextsTest, ThePutRightOfferForEveryPlaceAndTheComputersZone) {
    // Every zone at its longest: GMT-9:30 now, GMT-10:30 with DST +1 to put right.
    constexpr std::int64_t kJun15Noon = 1781524800;
    fakes.zones.now = kJun15Noon;
    const FakeZoneClock::Zone longest{-37800, {{kJun15Noon - 1, -34200}}};
    for (const PlaceZone& p : placeZones())
        fakes.zones.zones[p.zone] = longest;
    fakes.zones.localZone = placeZones().front().zone;
    for (const PlaceZone& p : placeZones()) {
        settings.clocks[kClockC] = {p.name, 3, 0};
        SetTimeFrm* w = open('C', QString::fromUtf8(p.name));
        ASSERT_TRUE(w->findChild<QLabel*>("MendLbl")->isVisible()) << p.name;
        EXPECT_EQ(clippedTexts(w), QStringList()) << p.name;
    }
    SetTimeFrm* w = open('B', "GMT / UTC");
    ASSERT_TRUE(w->findChild<QLabel*>("MendLbl")->isVisible());
    EXPECT_EQ(clippedTexts(w), QStringList()) << "local zone";
}

TEST(HelpWindowTexts, EveryTopicTitleButtonAndTheTopicList) {
    TempFolder folder;
    TestContext app;
    app.run.appFolder = folder.path() + "/";
    FakePlatform fakes;
    Platform platform = fakes.platform();
    CXHlpFrm help(app.context, platform);
    help.show();
    for (const help::Topic& topic : help::catalogue()) {
        help.ShowTopic(QString::fromLatin1(topic.key));
        EXPECT_EQ(clippedTexts(&help), QStringList()) << topic.key;
    }
    // The other captions of the bold and roll buttons.
    QTest::mouseClick(help.findChild<QPushButton*>("BoldNormCmd"), Qt::LeftButton);
    QTest::mouseClick(help.findChild<QPushButton*>("HlpRollupCmd"), Qt::LeftButton);
    EXPECT_EQ(help.findChild<QPushButton*>("HlpRollupCmd")->text(), "&Rolldown");
    EXPECT_EQ(clippedTexts(&help), QStringList());

    help.showTopicList();
    ASSERT_NE(help.topicList(), nullptr);
    EXPECT_EQ(clippedTexts(help.topicList()), QStringList());
}

}  // namespace
}  // namespace zarv

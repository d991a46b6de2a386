#include "mainwindow/zarvfrm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/settings_file.h"
#include "core/twips.h"
#include "mainwindow/application.h"
#include "mainwindow/colours.h"
#include "mainwindow/corner_probe.h"
#include "clock_app.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace zarv {
namespace {

AppSettings readSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AppSettings s;
    decodeSettings(bytes, s);
    return s;
}

// A settings file of a user who has run the program before.
AppSettings usedSettings() {
    AppSettings s = userSettings();
    s.faceStyle = 2;
    s.handColour = 0x0000FFFF;  // what style 2 sets, so a start changes nothing
    s.secondHandColour = 0x000000FF;
    s.digitalColour = 0x00FFFF00;
    s.dayColour = 0x0000FFFF;
    s.datePanelShown = kTrue;
    s.autoCorrectTime = "05:45";
    s.connectionType = 2;
    s.proxyServer = "proxy.lan:3128";
    s.timeServerList = "ZY10";
    s.daylightMapLeft = 1200;
    s.daylightMapTop = 900;
    s.daylightMapBackColour = 0x00804000;
    s.lastTimeSource = 3;
    s.updateServerChoice = 2;
    return s;
}

class ClockWindowTest : public ::testing::Test {
protected:
    void start(const AppSettings* stored = nullptr) {
        if (stored) {
            ASSERT_TRUE(saveSettingsFile(path(), *stored));
        }
        app_ = std::make_unique<Application>(folder_.path() + "/", fake_.platform());
        ClockWindowHooks& h = window().hooks();
        h.openGettingStarted = [this] { ++gettingStarted_; };
        h.openClockSettings = [this](char letter, const QString& caption) {
            settingsOpened_.push_back(std::string(1, letter) + ":" + caption.toStdString());
        };
        h.openPopupMenu = [this] { ++menus_; };
        h.openHelpTopics = [this] { ++helpTopics_; };
        h.alarmPending = [this] { return alarmPending_; };
        h.setAlarmPending = [this](bool on) { alarmPending_ = on; };
        h.stateChanged = [this](bool minimised) { minimisedReports_.push_back(minimised); };
        app_->start();
    }
    ZarvFrm& window() { return app_->window(); }
    AppSettings& settings() { return app_->settings(); }
    std::string path() const { return folder_.file("zarv.ini"); }
    QWidget* control(const char* name) { return window().control(name); }
    void press(const char* name, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(control(name), b, {}, QPoint(2, 2));
        QTest::mouseRelease(control(name), b, {}, QPoint(2, 2));
    }
    void doubleClick(const char* name) {
        QTest::mouseDClick(control(name), Qt::LeftButton, {}, QPoint(2, 2));
    }
    void closeWindow() { window().close(); }

    TempFolder folder_;
    FakePlatform fake_;
    std::unique_ptr<Application> app_;
    int gettingStarted_ = 0;
    int menus_ = 0;
    int helpTopics_ = 0;
    bool alarmPending_ = false;
    std::vector<bool> minimisedReports_;  // what the tray heard of the window's state
    std::vector<std::string> settingsOpened_;
};

// Pixels of `image` far from the colour of its top-left corner.
int inkPixels(const QImage& image) {
    const QColor back = image.pixelColor(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                     std::abs(c.blue() - back.blue()) >
                 150;
        }
    return n;
}

// The rectangle of `w` in its window's coordinates.
QRect inWindow(QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST_F(ClockWindowTest, FirstStartInAnEmptyFolder) {
    start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));  // faces are drawn to be seen
    EXPECT_EQ(std::filesystem::file_size(path()), kSettingsFileSize);
    EXPECT_EQ(readSettingsFile(path()).hasRunBefore, 0);
    EXPECT_EQ(gettingStarted_, 1);
    EXPECT_EQ(window().windowWidthTwips(), 7625);
    EXPECT_EQ(window().windowHeightTwips(), 2290);
    EXPECT_EQ(window().pos(), QPoint(0, 0));
    EXPECT_FALSE(control("DateFrame")->isVisible());
    QStringList captions;
    for (const char* n : {"CCap", "DCap", "ECap", "FCap", "GCap"})
        captions << window().control<QLabel>(n)->text();
    EXPECT_EQ(captions.join(' '), "WELCOME TO ZARV WORLD CLOCKS");
    EXPECT_EQ(window().control<QLabel>("LocCap")->text(), "LOCAL");
    EXPECT_EQ(settings().handColour, 0);
    EXPECT_EQ(settings().secondHandColour, 0x00FFFFFF);
    // The white dial under black hands: the centre pixel of the local face is a hand.
    const QImage face = window().face(kClockA)->surface().image();
    EXPECT_EQ(face.pixel(3, 29) & 0xFFFFFF, 0xFFFFFFu);  // dial, left of the centre
    // 10:20: the minute hand points to four o'clock; halfway along it is black.
    bool handFound = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            handFound |= (face.pixel(40 + dx, 34 + dy) & 0xFFFFFF) == 0u;
    EXPECT_TRUE(handFound);
    closeWindow();
    const AppSettings after = readSettingsFile(path());
    EXPECT_EQ(after.hasRunBefore, kTrue);
    EXPECT_EQ(after.clocks[kClockC].caption, "WELCOME");
    EXPECT_EQ(after.clocks[kClockD].caption, "");  // the welcome words were labels only
}

// The welcome words stand as long as clocks 3 to 7 carry no captions of the user's own:
// after an Apply that keeps clock 3's "WELCOME" and after a restart, never a lone
// "WELCOME"; once a clock is named, the captions are the stored ones.
TEST_F(ClockWindowTest, TheWelcomeReadsWholeOrNotAtAll) {
    const auto shown = [this] {
        QStringList captions;
        for (const char* n : {"CCap", "DCap", "ECap", "FCap", "GCap"})
            captions << window().control<QLabel>(n)->text();
        return captions.join('|');
    };
    start();
    closeWindow();  // the first run ends: "WELCOME" is stored, the other words are not
    app_.reset();
    start();
    EXPECT_EQ(settings().hasRunBefore, kTrue);
    EXPECT_EQ(shown(), "WELCOME|TO|ZARV|WORLD|CLOCKS");
    // Apply on clock 3 with a new zone but its caption kept.
    settings().clocks[kClockC].gmtOffsetHours = 5.75f;
    window().pushClockCaptions();
    EXPECT_EQ(shown(), "WELCOME|TO|ZARV|WORLD|CLOCKS");
    settings().clocks[kClockC].caption = "KATHMANDU";
    window().pushClockCaptions();
    EXPECT_EQ(shown(), "KATHMANDU||||");
    settings().clocks[kClockC].caption = "WELCOME";
    settings().clocks[kClockF].caption = "PARIS";
    window().pushClockCaptions();
    EXPECT_EQ(shown(), "WELCOME|||PARIS|");
    EXPECT_EQ(settings().clocks[kClockD].caption, "");  // labels only, never stored
}

TEST(ReadableColours, QuietTextIsTakenOnlyAsFarAsItMustBe) {
    const struct {
        QColor text, back;
    } cases[] = {
        {QColor(160, 160, 160), QColor(239, 239, 239)},  // the shadow colour of a light theme
        {QColor(30, 30, 30), QColor(50, 50, 50)},        // of a dark theme
        {QColor(0, 0, 0), QColor(255, 255, 255)},        // already plain
        {QColor(128, 128, 128), QColor(128, 128, 128)},  // none at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.name().toStdString() + " on " + c.back.name().toStdString());
        const QColor shown = readableOn(c.text, c.back);
        EXPECT_GE(contrastRatio(shown, c.back), 4.5);
        if (contrastRatio(c.text, c.back) >= 4.5) {
            EXPECT_EQ(shown, c.text);
        }
    }
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

TEST_F(ClockWindowTest, TheCalendarMonthNameCanBeRead) {
    start();
    auto* month = window().control<QLabel>("MonthLbl");
    // Read on whatever lies under it: the colour under the label's corner, where no letter is.
    QWidget* page = month->parentWidget();
    const QImage drawn = page->grab().toImage();
    const QColor under = drawn.pixelColor(month->geometry().topLeft() + QPoint(1, 1));
    EXPECT_GE(contrastRatio(month->palette().color(QPalette::WindowText), under), 4.5)
        << under.name().toStdString();
}

TEST_F(ClockWindowTest, SettingsSurviveAStartAndANormalExit) {
    const AppSettings stored = usedSettings();
    ASSERT_TRUE(saveSettingsFile(path(), stored));
    const std::string before = readBytes(path());
    start(nullptr);
    EXPECT_EQ(gettingStarted_, 0);
    EXPECT_TRUE(control("DateFrame")->isVisible());
    EXPECT_EQ(window().control<QLabel>("LocCap")->text(), "HOME");
    EXPECT_EQ(window().pos(), QPoint(30, 20));
    closeWindow();
    EXPECT_EQ(readBytes(path()), before);
}

TEST_F(ClockWindowTest, ClockLabelsFollowTheTick) {
    const AppSettings stored = usedSettings();
    fake_.time.set({2026, 12, 15, 23, 30, 0});
    start(&stored);
    auto text = [this](const char* n) { return window().control<QLabel>(n)->text().toStdString(); };
    EXPECT_EQ(text("LocTime"), "23:30");
    EXPECT_EQ(text("GMTtime"), "22:30");
    EXPECT_EQ(text("GMTDay"), "Tue");
    EXPECT_EQ(text("CTime"), "07:30");  // Tokyo, next morning
    EXPECT_EQ(text("CDay"), "Wed");
    EXPECT_EQ(text("ETime"), "04:15");  // Kathmandu keeps its quarter hour
    EXPECT_EQ(text("GTime"), "11:30");  // Auckland in summer: +13
    EXPECT_EQ(text("GDay"), "Wed");
    EXPECT_EQ(text("DTime"), "17:30");
    EXPECT_EQ(text("DDay"), "Tue");
}

TEST_F(ClockWindowTest, MinimizedCaptions) {
    AppSettings stored = usedSettings();
    stored.startMinimized = kTrue;
    stored.minimizedCaptionMode = -1;
    fake_.time.set({2026, 12, 15, 10, 20, 30});
    start(&stored);
    ASSERT_TRUE(window().isMinimized());
    EXPECT_EQ(window().windowTitle(), "18:20 TOKYO  (Tue.) ZARV ");

    settings().minimizedCaptionMode = 0;
    window().tick();
    EXPECT_EQ(window().windowTitle(), "10:20:30 Tuesday, December 15 2026 (local) ");
    window().showNormal();
    fake_.time.set({2026, 12, 15, 10, 20, 31});
    window().tick();
    EXPECT_EQ(window().windowTitle(), "ZARV 2000");
}

TEST_F(ClockWindowTest, TicksOnceAMinuteOnlyWhileNothingSeenChangesWithinOne) {
    AppSettings stored = usedSettings();
    stored.startMinimized = kTrue;
    stored.minimizedCaptionMode = -1;  // clock 3's time: changes on the minute
    fake_.time.set({2026, 12, 15, 10, 20, 30});
    start(&stored);
    // Whether the program is active is the test's to say: the application's own state is
    // whatever the tests before this one left.
    bool active = false;
    window().hooks().programActive = [&active] { return active; };
    ASSERT_TRUE(window().isMinimized());
    window().tick();
    EXPECT_TRUE(window().secondTimer().everyMinute());

    settings().minimizedCaptionMode = 0;  // the caption shows seconds
    window().tick();
    EXPECT_FALSE(window().secondTimer().everyMinute());
    settings().minimizedCaptionMode = -1;
    window().tick();
    EXPECT_TRUE(window().secondTimer().everyMinute());

    // Someone working in another window of the program: back to every second at once,
    // when the application says it became active.
    active = true;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(window().secondTimer().everyMinute());
    window().tick();
    EXPECT_FALSE(window().secondTimer().everyMinute());
    // Back to nobody working in it: a minute again at the next tick, not before.
    active = false;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(window().secondTimer().everyMinute());
    window().tick();
    EXPECT_TRUE(window().secondTimer().everyMinute());
    // Left to itself, the window asks the application, whatever state it is in now.
    window().hooks().programActive = nullptr;
    window().tick();
    EXPECT_EQ(window().secondTimer().everyMinute(),
              QGuiApplication::applicationState() != Qt::ApplicationActive);

    window().showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    window().tick();
    EXPECT_FALSE(window().secondTimer().everyMinute());
}

TEST_F(ClockWindowTest, MoreAndFewerClocks) {
    struct Case {
        int width;
        int expected;
        const char* tip;
        int stripLeft;
    };
    const Case cases[] = {{7625, 5495, "More Clocks", 5310},
                          {5495, 7625, "Fewer Clocks", 7440},
                          {7600, 7625, "Fewer Clocks", 7440}};
    AppSettings stored = usedSettings();
    start(&stored);
    for (const auto& c : cases) {
        window().setWindowWidthTwips(c.width);
        settings().windowWidth = static_cast<std::int16_t>(c.width);
        fake_.sound.played.clear();
        press("OntopBtn");
        EXPECT_EQ(settings().windowWidth, c.expected) << c.width;
        EXPECT_EQ(window().windowWidthTwips(), c.expected);
        EXPECT_EQ(control("OntopBtn")->toolTip(), c.tip);
        EXPECT_EQ(control("CtrlPanel1")->x(), toPixels(c.stripLeft));
        EXPECT_EQ(fake_.sound.played, std::vector<std::string>{folder_.path() + "/b.wav"});
    }
}

TEST_F(ClockWindowTest, ShowAndHideRows) {
    AppSettings stored = usedSettings();
    start(&stored);

    press("upgrey");  // hide analogues from 2290
    EXPECT_EQ(window().windowHeightTwips(), 1330);
    EXPECT_EQ(settings().analoguesHidden, kTrue);
    EXPECT_EQ(control("Cpanel")->y(), toPixels(-950));
    EXPECT_TRUE(control("dngreen")->isVisible());
    EXPECT_FALSE(control("upgreen")->isVisible());
    EXPECT_EQ(control("dngreen")->toolTip(), "show analogues");
    EXPECT_EQ(readSettingsFile(path()).analoguesHidden, kTrue);  // saved at once

    press("dngreen");  // show them again: 960 taller
    EXPECT_EQ(window().windowHeightTwips(), 2290);
    EXPECT_EQ(settings().analoguesHidden, kFalse);
    EXPECT_EQ(control("Cpanel")->y(), toPixels(20));
    EXPECT_FALSE(control("dnred")->isVisible());
    EXPECT_TRUE(control("upgreen")->isVisible());

    press("upgreen");
    EXPECT_EQ(window().windowHeightTwips(), 1530);
    EXPECT_TRUE(control("dngreen")->isVisible());

    press("upred");
    EXPECT_EQ(window().windowHeightTwips(), 1940);
    EXPECT_TRUE(control("dnred")->isVisible());
    press("dnred");
    EXPECT_EQ(window().windowHeightTwips(), 2275);
    EXPECT_FALSE(control("dnred")->isVisible());
    EXPECT_EQ(settings().windowHeight, 2275);  // every height change is stored

    window().setWindowHeightTwips(1500);
    press("upgrey");
    EXPECT_EQ(window().windowHeightTwips(), 970);
    EXPECT_TRUE(control("dnred")->isVisible());

    press("upred");  // analogues hidden
    EXPECT_EQ(window().windowHeightTwips(), 960);
    window().showMinimized();
    press("dnred");  // minimized: hides itself, changes nothing else
    EXPECT_FALSE(control("dnred")->isVisible());
    EXPECT_EQ(settings().windowHeight, 960);
}

TEST_F(ClockWindowTest, DoubleClicksOpenTheClockSettings) {
    AppSettings stored = usedSettings();
    stored.hasRunBefore = kFalse;
    start(&stored);
    doubleClick("GMTc");
    EXPECT_EQ(settings().hasRunBefore, kTrue);
    EXPECT_EQ(app_->run().clockEdit.letter, "B");
    doubleClick("DC");
    EXPECT_EQ(app_->run().clockEdit.letter, "D");
    EXPECT_EQ(settingsOpened_, (std::vector<std::string>{"B:GMT / UTC", "D:NEW YORK"}));
    doubleClick("FTime");
    doubleClick("Image3");
    press("LocTime");
    EXPECT_EQ(helpTopics_, 3);
}

TEST_F(ClockWindowTest, RightClicksSetTheMenuAnchor) {
    AppSettings stored = usedSettings();
    start(&stored);
    const std::pair<const char*, float> cases[] = {
        {"LC", 100},  {"GMTtime", 1100}, {"CC", 2100}, {"DTime", 3100},
        {"EC", 3300}, {"FTime", 5080},   {"GC", 5200}, {"DateLbl", 1100}};
    for (const auto& [name, anchor] : cases) {
        const int before = menus_;
        app_->run().menuAnchorX = -1;
        press(name, Qt::RightButton);
        EXPECT_EQ(app_->run().menuAnchorX, anchor) << name;
        EXPECT_EQ(menus_, before + 1) << name;
    }
    const int before = menus_;
    press("LocDay", Qt::RightButton);
    press("CCap", Qt::RightButton);
    EXPECT_EQ(menus_, before);
}

TEST_F(ClockWindowTest, DatePanel) {
    AppSettings stored = usedSettings();
    stored.datePanelShown = kFalse;
    fake_.time.set({2026, 3, 5, 9, 0, 0});
    start(&stored);
    EXPECT_FALSE(control("DateFrame")->isVisible());
    EXPECT_EQ(window().control<QLabel>("DateLbl")->text(), "5");
    EXPECT_EQ(window().control<QLabel>("DayLbl")->text(), "Thursday");
    EXPECT_EQ(window().control<QLabel>("MonthLbl")->text(), "March");
    EXPECT_EQ(window().control<QLabel>("YrLbl")->text(), "2026");

    doubleClick("Image5");
    EXPECT_TRUE(control("DateFrame")->isVisible());
    EXPECT_EQ(settings().datePanelShown, kTrue);

    // Past midnight the next redraw finds the date changed.
    fake_.time.set({2026, 3, 6, 0, 0, 1});
    window().tick();
    EXPECT_EQ(window().control<QLabel>("DateLbl")->text(), "6");
    EXPECT_EQ(window().control<QLabel>("LocDay")->text(), "Fri");

    QTest::mouseMove(control("MonthLbl"), QPoint(3, 3));
    EXPECT_EQ(control("MonthLbl")->toolTip(), "Friday 06 2026");

    doubleClick("YrLbl");
    EXPECT_FALSE(control("DateFrame")->isVisible());
    closeWindow();
    EXPECT_EQ(readSettingsFile(path()).datePanelShown, kFalse);
}

TEST_F(ClockWindowTest, TooltipsCarryTodaysDateWhenThePointerMoves) {
    AppSettings stored = usedSettings();
    start(&stored);
    fake_.time.set({2027, 1, 4, 8, 0, 0});               // the date has moved on since the start
    QTest::mouseMove(control("Image3"), QPoint(5, 24));  // between the time and day labels
    EXPECT_EQ(control("Image3")->toolTip(), "Monday January 04 2027");
    QTest::mouseMove(control("LC"), QPoint(30, 10));
    EXPECT_TRUE(control("LC")->toolTip().startsWith("Local Time "));
    EXPECT_TRUE(control("LC")->toolTip().contains("1/4/27") ||
                control("LC")->toolTip().contains("4 Jan"))
        << control("LC")->toolTip().toStdString();
    QTest::mouseMove(control("YrLbl"), QPoint(3, 3));
    EXPECT_EQ(control("YrLbl")->toolTip(), "Monday January 04");
    QTest::mouseMove(control("DayLbl"), QPoint(3, 3));
    EXPECT_EQ(control("DateLbl")->toolTip(), "January 2027");
}

TEST_F(ClockWindowTest, FloatOnTopAndRelease) {
    AppSettings stored = usedSettings();
    start(&stored);
    press("Option1");
    EXPECT_TRUE(fake_.stacking.topmost);
    EXPECT_EQ(control("Option1")->toolTip(), "double-click to release");
    EXPECT_EQ(control("LocCap")->toolTip(), "double-click to release");
    doubleClick("LocCap");
    EXPECT_FALSE(fake_.stacking.topmost);
    EXPECT_FALSE(window().floating());
    EXPECT_EQ(control("Option1")->toolTip(), "Click to float ZARV on top");
    EXPECT_EQ(control("LocCap")->toolTip(), "Double-click to float ZARV on top");
    doubleClick("LocCap");
    EXPECT_TRUE(fake_.stacking.topmost);
    EXPECT_TRUE(window().floating());
}

TEST_F(ClockWindowTest, ExitWithAnAlarmSetAsksFirst) {
    AppSettings stored = usedSettings();
    start(&stored);
    alarmPending_ = true;
    fake_.messages.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(window().close());
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_EQ(fake_.messages.shown[0].title, "Warning");
    EXPECT_EQ(fake_.messages.shown[0].icon, MessageBoxes::Icon::Stop);
    EXPECT_TRUE(alarmPending_);  // still armed
    EXPECT_EQ(readSettingsFile(path()).hasRunBefore, kTrue);

    fake_.messages.answers = {MessageBoxes::Answer::Yes};
    EXPECT_TRUE(window().close());
    EXPECT_FALSE(alarmPending_);
}

TEST_F(ClockWindowTest, ExitWhileMinimizedStoresTheNormalWindow) {
    AppSettings stored = usedSettings();
    stored.windowHeight = 1940;
    start(&stored);
    window().showMinimized();
    closeWindow();
    const AppSettings after = readSettingsFile(path());
    EXPECT_EQ(after.windowHeight, 1940);
    EXPECT_EQ(after.windowWidth, 7625);
    EXPECT_EQ(after.windowLeft, 450);
}

TEST_F(ClockWindowTest, StartUpRules) {
    struct Case {
        const char* name;
        std::int16_t width, height;
        const char* tip;
        int stripLeft;
        bool dnred;
    };
    const Case cases[] = {
        {"6000 wide keeps the strip at its design place", 6000, 2290, "More Clocks", 5310, false},
        {"too narrow becomes the narrow layout", 3000, 2290, "More Clocks", 5310, false},
        {"2040 high leaves show-days hidden", 7625, 2040, "Fewer Clocks", 7440, false},
        {"2000 high shows show-days", 7625, 2000, "Fewer Clocks", 7440, true},
        {"too short becomes 2290", 7625, 500, "Fewer Clocks", 7440, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings stored = usedSettings();
        stored.windowWidth = c.width;
        stored.windowHeight = c.height;
        start(&stored);
        EXPECT_EQ(control("OntopBtn")->toolTip(), c.tip);
        EXPECT_EQ(control("CtrlPanel1")->x(), toPixels(c.stripLeft));
        EXPECT_EQ(control("dnred")->isVisible(), c.dnred);
        app_.reset();
    }
}

// Started minimised: to the tray straight away when that is where it goes (the window
// never shown, the window manager never asked), otherwise minimised by the window manager
// with the resize rule run.
TEST_F(ClockWindowTest, StartingMinimizedRunsTheResizeRuleAndCanGoToTheTray) {
    for (const bool toTray : {true, false}) {
        SCOPED_TRACE(toTray ? "tray" : "taskbar");
        AppSettings stored = usedSettings();
        stored.startMinimized = kTrue;
        stored.minimizeToTray = toTray ? kTrue : kFalse;
        start(&stored);
        if (toTray) {
            QApplication::processEvents();
            EXPECT_FALSE(window().isVisible());
            EXPECT_FALSE(window().isMinimized());
            EXPECT_TRUE(fake_.tray.shown());
            EXPECT_TRUE(app_->trayWindow() && app_->trayWindow()->inTray());
        } else {
            ASSERT_TRUE(window().isMinimized());
            ASSERT_FALSE(minimisedReports_.empty());
            EXPECT_TRUE(minimisedReports_.back());
        }
        app_.reset();
        minimisedReports_.clear();
    }
}

TEST_F(ClockWindowTest, TheCaptionHasNoLeadingBlankFromTheFirstShow) {
    for (const bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        AppSettings stored = usedSettings();
        if (firstRun)
            stored.hasRunBefore = 0;
        start(&stored);
        EXPECT_EQ(window().windowTitle(), "ZARV 2000");
        EXPECT_EQ(std::count(minimisedReports_.begin(), minimisedReports_.end(), true), 0);
        app_.reset();
    }
}

TEST_F(ClockWindowTest, TheYearShowsOnTheBlackPanel) {
    AppSettings stored = usedSettings();
    stored.darkPanel = 1;
    start(&stored);
    auto* year = window().control<QLabel>("YrLbl");
    ASSERT_TRUE(year->isVisible());
    EXPECT_EQ(year->text(), "2026");
    EXPECT_GT(inkPixels(window().grab(inWindow(year)).toImage()), 10);
}

TEST_F(ClockWindowTest, TheMoreClocksGlyphIsADoubleArrow) {
    AppSettings stored = usedSettings();
    start(&stored);
    const QImage glyph = control("OntopBtn")->grab().toImage();
    // Columns and rows with dark ink: a shaft with a head at each end, not a dash.
    int left = glyph.width(), right = -1;
    std::vector<int> rowsPerColumn(static_cast<std::size_t>(glyph.width()));
    for (int x = 1; x < glyph.width() - 1; ++x)
        for (int y = 1; y < glyph.height() - 1; ++y)
            if (qGray(glyph.pixel(x, y)) < 90) {
                ++rowsPerColumn[static_cast<std::size_t>(x)];
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GT(right - left, 4);
    EXPECT_GE(rowsPerColumn[static_cast<std::size_t>(left + 1)], 3);            // left head
    EXPECT_GE(rowsPerColumn[static_cast<std::size_t>(right - 1)], 3);           // right head
    EXPECT_EQ(rowsPerColumn[static_cast<std::size_t>((left + right) / 2)], 1);  // shaft
}

TEST_F(ClockWindowTest, TheFloatPinKeepsClearOfTheDialAndTheDayLabel) {
    AppSettings stored = usedSettings();
    start(&stored);
    // The pin fills its control; the dial is the round face inscribed in the local face.
    const QRect pin = inWindow(control("Option1"));
    const QRectF face = inWindow(control("LC"));
    const QPointF centre = face.center();
    const double radius = std::min(face.width(), face.height()) / 2.0;
    const double nearestX = std::clamp(centre.x(), double(pin.left()), double(pin.right() + 1));
    const double nearestY = std::clamp(centre.y(), double(pin.top()), double(pin.bottom() + 1));
    EXPECT_GT(std::hypot(centre.x() - nearestX, centre.y() - nearestY), radius + 1);

    press("upgrey");  // the analogues hidden: the day label moves up beside the pin
    ASSERT_EQ(settings().analoguesHidden, kTrue);
    const QRect day = inWindow(control("LocDay"));
    EXPECT_FALSE(pin.adjusted(-1, -1, 1, 1).intersects(day));
    EXPECT_FALSE(pin.adjusted(-1, -1, 1, 1).intersects(inWindow(control("dngreen"))));
}

TEST_F(ClockWindowTest, AccessoriesLargerThan50BytesAreFound) {
    auto writeFile = [this](const char* name, std::size_t size) {
        std::ofstream(folder_.file(name), std::ios::binary) << std::string(size, 'x');
    };
    writeFile("a1.exe", 51);
    writeFile("a2.exe", 50);
    writeFile("a3.exe", 100);
    writeFile("a4.exe", 100);
    AppSettings stored = usedSettings();
    start(&stored);
    EXPECT_TRUE(control("Command1")->isVisible());
    EXPECT_FALSE(control("Command2")->isVisible());
    EXPECT_EQ(app_->run().accessoryPresence, 7);
}

TEST_F(ClockWindowTest, AWindowSavedOffEveryScreenComesBack) {
    AppSettings stored = usedSettings();
    stored.windowLeft = 300000;
    stored.windowTop = -90000;
    start(&stored);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window().pos()));
}

TEST_F(ClockWindowTest, AWindowSavedMostlyOverAnEdgeComesBackWhollyAndOneMostlyOnStays) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The wide window's frame, pixels (the stored size includes it).
    const int frameWidth = toPixels(7625), frameHeight = toPixels(2290);
    struct Case {
        const char* name;
        QPoint stored;  // frame's top-left, pixels
        bool stays;
    };
    const Case cases[] = {
        {"a 56-pixel corner at the bottom left",
         {screen.left() - frameWidth + 56, screen.bottom() + 1 - 60}, false},
        {"its top above the screen", {screen.left() + 40, screen.top() - frameHeight / 2}, false},
        {"a tenth over the right edge", {screen.right() + 1 - frameWidth * 9 / 10, screen.top() + 40},
         true},
        {"wholly inside", {screen.left() + 30, screen.top() + 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings stored = usedSettings();
        stored.windowWidth = 7625;
        stored.windowHeight = 2290;
        stored.windowLeft = toTwips(c.stored.x());
        stored.windowTop = toTwips(c.stored.y());
        start(&stored);
        const QRect frame(window().pos(),
                          window().size() + QSize(2, toPixels(ZarvFrm::kFrameHeightTwips)));
        const QRect seen = frame.intersected(screen);
        if (c.stays) {
            EXPECT_EQ(window().pos(), c.stored);
        } else {
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
            EXPECT_EQ(settings().windowLeft, toTwips(window().x()));
            EXPECT_EQ(settings().windowTop, toTwips(window().y()));
        }
        EXPECT_GE(seen.width() * seen.height() * 10, frame.width() * frame.height() * 8);
        app_.reset();
    }
}

TEST_F(ClockWindowTest, AFailedSaveIsToldOnce) {
    // The new file's place is taken by a folder, so nothing can be saved.
    std::filesystem::create_directory(path() + ".new");
    start();
    window().applyAnalogueLayout();  // saves again
    closeWindow();
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("could not save"));
    // The user can only clear the way knowing what is in it.
    EXPECT_TRUE(fake_.messages.shown[0].text.contains(QString::fromStdString(path() + ".new")))
        << fake_.messages.shown[0].text.toStdString();
}

TEST_F(ClockWindowTest, AnEditorsByteOrderMarkIsPassedOver) {
    const AppSettings stored = usedSettings();
    writeBytes(path(), "\xEF\xBB\xBF" + encodeSettings(stored));
    start();
    EXPECT_EQ(window().control<QLabel>("CCap")->text(), "TOKYO");
    EXPECT_EQ(gettingStarted_, 0);
    EXPECT_TRUE(fake_.messages.shown.empty());
    closeWindow();
    EXPECT_EQ(readSettingsFile(path()).clocks[kClockC].caption, "TOKYO");
}

// A settings file cut short, grown or zeroed is the user's all the same: it is put aside
// untouched before anything is saved, the user is told where, and it is not a first run.
TEST_F(ClockWindowTest, ASettingsFileNotOfTheLayoutIsKeptAsideAndTold) {
    const std::string full = encodeSettings(usedSettings());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut", full.substr(0, 400)},
        {"oversized", full + std::string(100, '\x7F')},
        {"zero-filled", std::string(4096, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), c.bytes);
        start();
        EXPECT_EQ(gettingStarted_, 0);
        EXPECT_EQ(window().control<QLabel>("CCap")->text(), "WELCOME");  // standard settings
        ASSERT_EQ(fake_.messages.shown.size(), 1u);
        const QString told = fake_.messages.shown[0].text;
        EXPECT_TRUE(told.contains(QString::fromStdString(path()))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromStdString(path() + ".damaged")))
            << told.toStdString();
        window().applyAnalogueLayout();  // saves
        closeWindow();
        EXPECT_EQ(readBytes(path() + ".damaged"), c.bytes);
        EXPECT_EQ(std::filesystem::file_size(path()), kSettingsFileSize);
        app_.reset();
        fake_.messages.shown.clear();
        std::filesystem::remove(path() + ".damaged");
    }
}

// What cannot be read may still hold the user's settings: the program runs with its
// defaults, says so once and never saves over the file.
TEST_F(ClockWindowTest, ASettingsFileThatCannotBeReadIsNeverSavedOver) {
    if (rerunAsNobody())
        return;
    const AppSettings stored = usedSettings();
    ASSERT_TRUE(saveSettingsFile(path(), stored));
    const std::string before = readBytes(path());
    ASSERT_EQ(chmod(path().c_str(), 0), 0);
    start();
    EXPECT_EQ(window().control<QLabel>("CCap")->text(), "WELCOME");  // defaults
    window().applyAnalogueLayout();
    closeWindow();
    ASSERT_EQ(chmod(path().c_str(), 0600), 0);
    EXPECT_EQ(readBytes(path()), before);
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("could not read"));
}

TEST_F(ClockWindowTest, AFolderInPlaceOfTheSettingsFileIsToldOnce) {
    std::filesystem::create_directory(path());
    start();
    window().applyAnalogueLayout();
    closeWindow();
    EXPECT_TRUE(std::filesystem::is_empty(path()));
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("could not read"));
}

TEST_F(ClockWindowTest, AReadOnlySettingsFileIsKeptAndToldOnce) {
    if (rerunAsNobody())
        return;
    const AppSettings stored = usedSettings();
    ASSERT_TRUE(saveSettingsFile(path(), stored));
    const std::string before = readBytes(path());
    ASSERT_EQ(chmod(path().c_str(), 0444), 0);
    start();
    EXPECT_EQ(window().control<QLabel>("CCap")->text(), "TOKYO");  // read as usual
    settings().clocks[kClockC].caption = "CHANGED";
    window().applyAnalogueLayout();
    closeWindow();
    EXPECT_EQ(readBytes(path()), before);
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("could not save"));
}

TEST_F(ClockWindowTest, AWindowLargerThanTheScreenIsMadeToFit) {
    AppSettings stored = usedSettings();
    stored.windowWidth = 29250;   // 1950 pixels
    stored.windowHeight = 28500;  // 1900 pixels
    start(&stored);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(screen.width(), 1950);
    const QRect frame(window().pos(),
                      window().size() + QSize(toPixels(ZarvFrm::kFrameWidthTwips),
                                              toPixels(ZarvFrm::kFrameHeightTwips)));
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " on "
                                        << screen.width() << "x" << screen.height();
    EXPECT_LE(settings().windowWidth, toTwips(screen.width()));
    EXPECT_LE(settings().windowHeight, toTwips(screen.height()));
}

// A damaged file's 32767 twips opened a window of empty grey below the clocks, as high as
// the screen: the window opens as tall and as wide as the clocks fill, and the file says so
// from the start on.
TEST_F(ClockWindowTest, AStoredSizeBeyondTheClocksOpensAtTheirsAndIsSavedSo) {
    AppSettings stored = usedSettings();
    stored.windowWidth = 32767;
    stored.windowHeight = 32767;
    start(&stored);
    EXPECT_EQ(window().height(), toPixels(ZarvFrm::kFirstRunHeight - ZarvFrm::kFrameHeightTwips));
    EXPECT_EQ(window().width(), toPixels(ZarvFrm::kWideWidth - ZarvFrm::kFrameWidthTwips));
    const AppSettings saved = readSettingsFile(path());
    EXPECT_EQ(saved.windowHeight, ZarvFrm::kFirstRunHeight);
    EXPECT_EQ(saved.windowWidth, ZarvFrm::kWideWidth);
}

// Settings whose seven clocks all show local time: an ordinary tick only moves the second
// hands, by exclusive-or.
AppSettings allClocksLocal() {
    AppSettings s = usedSettings();
    for (auto& c : s.clocks) {
        c.gmtOffsetHours = 0.0f;
        c.dstHours = 0;
    }
    return s;
}

// Counts the paint events of a window and every widget in it, by name.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    std::map<std::string, int> painted;
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++painted[watched->objectName().toStdString()];
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        }
        return false;
    }
};

// The face as it must look: the dial, the hour and minute hands, one second hand.
QImage freshFace(const FaceWidget& face, const AppSettings& s, const LocalTime& now,
                 bool secondHand = true) {
    FaceSurface expected = face.surface();
    expected.clear();
    expected.drawHand(hourHandEnd(now.hour, now.minute), s.handColour);
    expected.drawHand(minuteHandEnd(now.minute), s.handColour);
    if (secondHand)
        expected.drawSecondHand(secondHandEnd(now.second), s.secondHandColour);
    return expected.image();
}

TEST_F(ClockWindowTest, AnOrdinaryTickRepaintsOnlyWhereTheSecondHandsMoved) {
    const AppSettings stored = allClocksLocal();
    fake_.time.set({2026, 12, 15, 10, 20, 15});
    start(&stored);
    window().secondTimer().stop();  // the test ticks
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QTest::qWait(20);
    PaintCounter counter(&window());
    for (int second = 16; second <= 25; ++second) {
        fake_.time.set({2026, 12, 15, 10, 20, second});
        window().tick();
        QApplication::processEvents();
    }
    // Nothing but the faces, each in a small part: not the pin and the arrows over the
    // local face (never under a second hand), not the GMT face under the date panel. The
    // window itself once, when its corner was looked at for the first time.
    std::map<std::string, int> expected{{"zarvfrm", 1}};
    for (const char* n : {"LC", "CC", "DC", "EC", "FC", "GC"})
        expected[n] = 10;
    EXPECT_EQ(counter.painted, expected);
    for (const QRect& r : counter.rects)
        EXPECT_LT(r.width() * r.height(), 61 * 59 / 3);
    EXPECT_EQ(window().cornerProbe().renders(), 1);  // looked at once, not every second
}

TEST_F(ClockWindowTest, AWhiteCornerLeavesNoFanOfSecondHands) {
    // A light style: the window's corner reads white, so every tick forgets the second
    // hand. The faces are cleared with it, not left with one hand for every second.
    const AppSettings stored = allClocksLocal();
    fake_.time.set({2026, 12, 15, 10, 20, 15});
    start(&stored);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    window().setStyleSheet(QStringLiteral("#zarvfrm { background-color: white; }"));
    LocalTime now{};
    for (int second = 16; second <= 25; ++second) {
        now = {2026, 12, 15, 10, 20, second};
        fake_.time.set(now);
        window().tick();
    }
    EXPECT_TRUE(window().cornerProbe().isWhite());
    for (int i = 0; i < kClockCount; ++i)
        EXPECT_EQ(window().face(i)->surface().image(),
                  freshFace(*window().face(i), settings(), now))
            << "face " << i;

    // Back to an ordinary style: the hand moves by exclusive-or again, just as cleanly.
    window().setStyleSheet(QString());
    for (int second = 26; second <= 30; ++second) {
        now = {2026, 12, 15, 10, 20, second};
        fake_.time.set(now);
        window().tick();
    }
    EXPECT_FALSE(window().cornerProbe().isWhite());
    EXPECT_EQ(window().face(kClockD)->surface().image(),
              freshFace(*window().face(kClockD), settings(), now));
}

TEST_F(ClockWindowTest, NewFaceColoursStartWithoutASecondHand) {
    // The preferences change the style and ask for hands in the new colours: the new
    // dials hold no second hand, so none is removed from them where there is none.
    const AppSettings stored = allClocksLocal();
    fake_.time.set({2026, 12, 15, 10, 20, 15});
    start(&stored);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    settings().faceStyle = 0;
    window().ColChg();
    app_->run().faceRedraw = kRedrawStyleChanged;
    LocalTime now{};
    for (int second = 16; second < 60; ++second) {
        now = {2026, 12, 15, 10, 20, second};
        fake_.time.set(now);
        window().tick();
    }
    // Hands in the new colours, the second hand held back until the next minute.
    EXPECT_EQ(window().face(kClockC)->surface().image(),
              freshFace(*window().face(kClockC), settings(), now, false));
    const LocalTime next{2026, 12, 15, 10, 21, 0};
    fake_.time.set(next);
    window().tick();
    EXPECT_EQ(window().face(kClockC)->surface().image(),
              freshFace(*window().face(kClockC), settings(), next));
}

TEST_F(ClockWindowTest, AnOffsetNoZoneHasIsADamagedRecordToldOnce) {
    AppSettings stored = usedSettings();
    stored.clocks[kClockD].gmtOffsetHours = 100.0f;
    stored.clocks[kClockF].gmtOffsetHours = 1e30f;
    ASSERT_TRUE(saveSettingsFile(path(), stored));
    start();
    // Those clocks show GMT; the others load as stored.
    EXPECT_EQ(settings().clocks[kClockD].gmtOffsetHours, 0.0f);
    EXPECT_EQ(settings().clocks[kClockF].gmtOffsetHours, 0.0f);
    EXPECT_EQ(settings().clocks[kClockC].gmtOffsetHours, stored.clocks[kClockC].gmtOffsetHours);
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("damaged"));
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("(2 of them)"));
    // Saved with the standard value, the next start has nothing to tell.
    closeWindow();
    app_.reset();
    fake_.messages.shown.clear();
    start();
    EXPECT_TRUE(fake_.messages.shown.empty());
}

TEST_F(ClockWindowTest, TheCustomDialIsReadOnlyFromARegularFile) {
    // A pipe named ccf.cf is never waited on: the program starts, with the white dial.
    const std::string dialFile = folder_.file("ccf.cf");
    ASSERT_EQ(::mkfifo(dialFile.c_str(), 0644), 0);
    AppSettings stored = usedSettings();
    stored.faceStyle = 0;
    start(&stored);
    const QImage white = window().face(kClockC)->dial();
    settings().faceStyle = 5;
    window().ColChg();
    EXPECT_EQ(window().face(kClockC)->dial(), white);
    // Named once, with why.
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_TRUE(fake_.messages.shown[0].text.contains(QString::fromStdString(dialFile)));
    EXPECT_TRUE(fake_.messages.shown[0].text.contains("not a file that can be read"))
        << fake_.messages.shown[0].text.toStdString();
    window().ColChg();
    EXPECT_EQ(fake_.messages.shown.size(), 1u);

    // A picture in its place is the dial.
    std::filesystem::remove(dialFile);
    QImage red(61, 59, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(dialFile), "PNG"));
    window().ColChg();
    EXPECT_EQ(window().face(kClockC)->dial().pixelColor(30, 30), QColor(Qt::red));
}

}  // namespace
}  // namespace zarv

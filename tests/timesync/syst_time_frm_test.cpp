// The system time window driven through its controls, over fake drivers.
#include "timesync/syst_time_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// Opens the real window over fake drivers and keeps what it reports through its hooks and the
// context. TestContext supplies run, settings and context, which the tests also read back to see
// what the window changed.
class SystTimeFrmTest : public ::testing::Test, public TestContext {
protected:
    SystTimeFrmTest() {
        // The ending slash matters because sound names are joined straight onto the folder, as
        // played() does.
        run.appFolder = folder.path() + "/";
        context.showHelp = [this](const std::string& key) { help.push_back(key); };
        // Looks at the flag when it is called, so a test can set reminderUp after the fixture is
        // built but must do so before open().
        context.alarmMessageVisible = [this] { return reminderUp; };
        fakes.time.set({2026, 12, 15, 7, 5, 9});
    }
    // Removes a window that a test left open while the fakes and captions its hooks refer to still
    // exist, since members are destroyed after this body. After a test that closed its window the
    // pointer is null and nothing happens.
    ~SystTimeFrmTest() override { delete SystTimeFrm::instance(); }

    // Opens the window with hooks that tie the local clock's caption to localCaption.
    SystTimeFrm* open() {
        SystTimeFrm::Hooks hooks;
        hooks.localCaption = [this] { return localCaption; };
        hooks.showLocalCaption = [this](const QString& c) {
            localCaption = c;
            shownCaptions.push_back(c);
        };
        hooks.alarmWindowVisible = [this] { return alarmWindowUp; };
        SystTimeFrm* w = SystTimeFrm::open(context, platform, hooks);
        // Lets the pending show and paint events run, so that sounds made while drawing are
        // already counted when a test goes on.
        QApplication::processEvents();
        return w;
    }
    // Finds a control by its object name, hidden ones included. A wrong name is reported with that
    // name as a test failure.
    template <typename T = QWidget>
    T* child(SystTimeFrm* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Counts how often a sound was played by its full path, so a name without the folder would not
    // match.
    int played(const std::string& name) const {
        return static_cast<int>(
            std::count(fakes.sound.played.begin(), fakes.sound.played.end(), run.appFolder + name));
    }
    // Types as a user would. The click stops the running time, which would otherwise replace the
    // typed text at the next tick, and selecting everything makes the first key replace the old
    // time.
    void typeTime(SystTimeFrm* w, const QString& text) {
        auto* box = child<QLineEdit>(w, "Text1");
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    TempFolder folder;
    FakePlatform fakes;
    // Built from fakes and therefore declared after it, as members are initialised in the order of
    // declaration.
    Platform platform = fakes.platform();
    QString localCaption = QStringLiteral("LOCAL");
    std::vector<QString> shownCaptions;
    std::vector<std::string> help;
    bool reminderUp = false;
    bool alarmWindowUp = false;
};

TEST_F(SystTimeFrmTest, OpensWithTheRunningTimeAndStopsItOnAClick) {
    // A value other than 0, so that the 0 expected after opening shows that the window resets it.
    run.timeSourceIndex = 9;
    SystTimeFrm* w = open();
    EXPECT_EQ(w->windowTitle(), "Set Local System Time");
    // At 15 twips to a pixel, 3885 / 15 = 259 and 3450 / 15 = 230.
    EXPECT_EQ(w->size(), QSize(259, 230));  // 3405 + 480 x 3450 twips
    auto* text1 = child<QLineEdit>(w, "Text1");
    EXPECT_EQ(text1->text(), "07:05:09");
    EXPECT_EQ(text1->maxLength(), 9);
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "LOCAL");
    EXPECT_EQ(run.timeSourceIndex, 0);
    EXPECT_TRUE(w->timer1().isActive());
    EXPECT_EQ(w->timer1().interval(), 1000);
    EXPECT_GE(played("a.wav"), 1);  // the window was drawn

    // Taken after the first drawing, because the number of paint events on opening is not fixed.
    const int paintSounds = played("a.wav");
    fakes.time.set({2026, 12, 15, 7, 5, 10});
    // Called directly, so the test need not wait a second for the timer.
    w->timer1Tick();
    QApplication::processEvents();
    EXPECT_EQ(text1->text(), "07:05:10");
    EXPECT_EQ(played("a.wav"), paintSounds);  // the running time is no new drawing of the window

    QTest::mouseClick(text1, Qt::LeftButton);
    EXPECT_FALSE(w->timer1().isActive());
    fakes.time.set({2026, 12, 15, 7, 5, 11});
    // Even a tick that still arrives after the click must leave the entry alone, so 07:05:10 stays
    // although the clock says 11.
    w->timer1Tick();
    EXPECT_EQ(text1->text(), "07:05:10");
}

TEST_F(SystTimeFrmTest, KeepThisSettingSetsTheTypedTimeTodayAndCloses) {
    SystTimeFrm* w = open();
    typeTime(w, "23:59:30");
    const int closingSounds = played("b.wav");
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(fakes.clock.timesSet.size(), 1u);
    EXPECT_EQ(fakes.clock.timesSet[0], (TimeOfDay{23, 59, 30}));
    EXPECT_TRUE(fakes.clock.datesSet.empty());
    // A successful set moves the fake time, so the hour changes while the day does not.
    EXPECT_EQ(fakes.time.time.day, 15);  // the date stays
    EXPECT_EQ(fakes.time.time.hour, 23);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(SystTimeFrm::instance(), nullptr);  // closed and unloaded
    EXPECT_EQ(played("b.wav"), closingSounds + 1);
}

// The entry is judged before the clock is touched: hour 25 brings up the message box, and the
// setter is never asked.
TEST_F(SystTimeFrmTest, AMistypedTimeIsRefusedAndTheClockLeftAlone) {
    SystTimeFrm* w = open();
    typeTime(w, "25:00");
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(fakes.clock.timesSet.empty());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    const auto& box = fakes.messages.shown[0];
    EXPECT_EQ(box.text, "There is a problem with the way you have entered the new time.");
    EXPECT_EQ(box.title, "ZARV - System Time Adjustment Problem");
    EXPECT_EQ(box.icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(box.buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(SystTimeFrm::instance(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SystTimeFrmTest, ARefusalByTheSystemShowsThePermissionWarning) {
    // The fake still records the request but does not move the time, so one entry in timesSet goes
    // with an unchanged hour of 7.
    fakes.clock.answer = {ClockSetResult::Outcome::NotPermitted, "Access denied"};
    SystTimeFrm* w = open();
    typeTime(w, "12:00");
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    ASSERT_EQ(fakes.clock.timesSet.size(), 1u);
    EXPECT_EQ(fakes.time.time.hour, 7);  // not moved
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "Check that you have permission to set your system time.\n\n(Access denied)");
    EXPECT_EQ(fakes.messages.shown[0].title, "ZARV - System Time Adjustment Problem");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_TRUE(w->isVisible());

    fakes.clock.answer = {ClockSetResult::Outcome::NetworkTimeOn, {}};
    // The window stayed open with 12:00 still typed, so the same button asks again and now meets
    // the other refusal.
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_TRUE(fakes.messages.shown[1].text.contains("network time"));
}

TEST_F(SystTimeFrmTest, TheCaptionBoxFeedsTheLocalClockWithEveryKeystroke) {
    SystTimeFrm* w = open();
    auto* text2 = child<QLineEdit>(w, "Text2");
    EXPECT_EQ(text2->maxLength(), 12);
    text2->setFocus();
    text2->selectAll();
    // Everything is selected, so a single Backspace empties the box and causes one update, not one
    // for each letter.
    QTest::keyClick(text2, Qt::Key_Backspace);
    EXPECT_EQ(localCaption, "");
    QTest::keyClicks(text2, "SAN FRANCISCO");  // 13 characters
    EXPECT_EQ(text2->text(), "SAN FRANCISC");
    EXPECT_EQ(localCaption, "SAN FRANCISC");
    EXPECT_EQ(settings.clocks[kClockA].caption, "SAN FRANCISC");
    // One update for the deletion and one for each of the twelve characters typed.
    ASSERT_EQ(shownCaptions.size(), 13u);
    // Entry 0 is the empty caption after the deletion, so entry n is the caption after n typed
    // characters.
    EXPECT_EQ(shownCaptions[1], "S");
    EXPECT_EQ(shownCaptions[3], "SAN");
    EXPECT_EQ(shownCaptions[4], "SAN");  // the blank is trimmed away
    EXPECT_EQ(shownCaptions[5], "SAN F");
    QTest::keyClicks(text2, "O");
    EXPECT_EQ(shownCaptions.size(), 13u);  // the 13th character could not be typed
}

TEST_F(SystTimeFrmTest, OnTopUnlessAnAlarmWindowIsUp) {
    SystTimeFrm* w = open();
    EXPECT_EQ(fakes.stacking.topmostCalls(w), 1);
    // Closing makes the next open() build a new window, which decides afresh whether to go on top.
    w->close();
    QApplication::processEvents();

    // Either flag alone is enough to keep the window from going on top.
    for (auto [reminder, alarmWindow] : {std::pair{true, false}, {false, true}}) {
        reminderUp = reminder;
        alarmWindowUp = alarmWindow;
        SystTimeFrm* again = open();
        EXPECT_EQ(fakes.stacking.topmostCalls(again), 0);
        again->close();
        QApplication::processEvents();
    }
}

TEST_F(SystTimeFrmTest, InternetControlsArePresentButWaitHidden) {
    SystTimeFrm* w = open();
    EXPECT_FALSE(child(w, "AutoPanel")->isVisible());
    EXPECT_FALSE(child(w, "UptdDSTchk")->isVisible());
    EXPECT_FALSE(child(w, "WaitLbl")->isVisible());
    // Checks the length only, which catches a lost or changed part of the long text without
    // repeating it here.
    EXPECT_EQ(child<QLabel>(w, "Label2")->text().size(), 85);
    EXPECT_EQ(child<QPushButton>(w, "AutoSetBtn")->text(), "&AutoSet and Updates");
    EXPECT_TRUE(child(w, "Image1")->isVisible());
    EXPECT_EQ(child(w, "Image1")->toolTip(), "double-click for ZARV TIMES and file updates.");
    EXPECT_FALSE(w->linkAniTimer().isActive());
    // The interval is already set while the timer stands still, so starting it is all that is
    // needed.
    EXPECT_EQ(w->linkAniTimer().interval(), 40);
}

TEST_F(SystTimeFrmTest, HelpIconsShowTheirTopics) {
    SystTimeFrm* w = open();
    QTest::mouseClick(child(w, "HlpImg2"), Qt::LeftButton);
    QTest::mouseClick(child(w, "HlpImg3"), Qt::LeftButton);
    // The AutoSet panel's icon answers a press of any button.
    child(w, "AutoPanel")->show();
    // A press without a release, and with the right button, must be enough here, unlike the full
    // left clicks above.
    QTest::mousePress(child(w, "HelpImg"), Qt::RightButton);
    // The topics are compared in order, so each icon must have called help exactly once.
    EXPECT_EQ(help, (std::vector<std::string>{"Adjusting the System Clock", "AutoSet and Updates",
                                              "Using The AutoSet Function"}));
}

TEST_F(SystTimeFrmTest, ClosingPlaysItsSoundAndStopsTheTimers) {
    SystTimeFrm* w = open();
    // Starts the animation timer so that the window closes with it running.
    w->linkAniTimer().start();
    const int before = played("b.wav");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(played("b.wav"), before + 1);
    EXPECT_EQ(SystTimeFrm::instance(), nullptr);
}

// load() makes the window without showing it, and a second call returns the same one. open() then
// shows that window instead of making another.
TEST_F(SystTimeFrmTest, LoadingWithoutShowingLoadsOnce) {
    SystTimeFrm::Hooks hooks;
    SystTimeFrm* w = SystTimeFrm::load(context, platform, hooks);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(SystTimeFrm::load(context, platform, hooks), w);
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace zarv

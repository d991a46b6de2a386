// The alarm window and the reminder in the program, driven through their controls, with a
// controlled clock, recorded sounds and scripted message boxes. The timers are ticked by
// hand, and only while they run, as the real ones would be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "core/settings_file.h"
#include "help/cxhlp_frm.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

// Going through QDateTime carries a step over the minute, hour and day: 7:04:59 plus 1 second is
// 7:05:00, and 23:56:00 plus 600 seconds is 00:06:00 on the next day.
LocalTime addSeconds(const LocalTime& t, int seconds) {
    const QDateTime d = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second))
                            .addSecs(seconds);
    return {d.date().year(), d.date().month(),  d.date().day(),
            d.time().hour(), d.time().minute(), d.time().second()};
}

// Each test gets its own program on a temporary folder. The helpers look windows and controls up
// afresh at every call, because stopping or cancelling an alarm destroys them and the next opening
// makes new ones.
class AlarmWindowTest : public ::testing::Test {
protected:
    // Order matters here: the settings file and the time must be in place before the Application
    // is built on that folder and started.
    AlarmWindowTest() {
        AppSettings stored;
        stored.hasRunBefore = kTrue;
        stored.windowWidth = 7625;
        stored.windowHeight = 2290;
        stored.clocks[kClockE].caption = "DELHI";
        stored.clocks[kClockG].caption = "SYDNEY";
        EXPECT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
        fake.time.set({2026, 12, 15, 7, 4, 30});
        app = std::make_unique<Application>(folder.path() + "/", fake.platform());
        app->start();
    }
    // The program goes first, while the fakes it was given still exist. No event loop runs between
    // tests, so windows waiting for a deferred delete are deleted here by hand.
    ~AlarmWindowTest() override {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ZarvFrm& clocks() { return app->window(); }
    AlarmService& alarm() { return app->alarm(); }
    AlarmFrm* alarmWindow() { return alarm().alarmWindow(); }
    AlarmMsgFrm* reminder() { return alarm().messageWindow(); }
    // Null when the window is not loaded, or when it has no child of that name and type. Tests for
    // existence can use it directly, but a caller that reads through it needs the window open.
    template <typename T = QWidget>
    T* control(const char* name) {
        return alarmWindow() ? alarmWindow()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    template <typename T = QWidget>
    T* reminderControl(const char* name) {
        return reminder() ? reminder()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // Needs a loaded alarm window, as the control is read without a null check.
    QString box(const char* name) { return control<QLineEdit>(name)->text(); }
    QString caption() { return clocks().windowTitle(); }

    // An ASSERT in a helper leaves only the helper, so a test goes on after a failure here.
    void openFromAlarmButton() {
        QTest::mousePress(clocks().control("AlmBtn"), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(clocks().control("AlmBtn"), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_NE(alarmWindow(), nullptr);
        ASSERT_TRUE(alarmWindow()->isVisible());
    }
    // Select all, then type: what a user does to replace a box's text. The box's rule
    // runs at each key.
    void type(const char* name, const char* text) {
        auto* b = control<QLineEdit>(name);
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(text));
    }
    // Select all, then paste: the whole text comes as one change.
    void paste(const char* name, const char* text) {
        auto* b = control<QLineEdit>(name);
        b->selectAll();
        // insert() replaces the selection and honours the box's maximum length, so "150" becomes
        // "15" before the box's rule sees it.
        b->insert(QString::fromLatin1(text));
    }
    // The focus event is sent straight to the box, so what it does on being left runs without the
    // focus really moving.
    void leave(const char* name) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control(name), &out);
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    void clickAlarm(const char* name) { click(control(name)); }
    // The mode is chosen first because the boxes of the other mode are disabled. Both boxes are
    // typed each time, since a window that is still loaded keeps the values of the last alarm.
    void setTimedAlarm(const char* hours, const char* minutes) {
        openFromAlarmButton();
        clickAlarm("Timed");
        type("HrTxt", hours);
        type("MinTxt", minutes);
        clickAlarm("Command1");
    }
    // Each box is left after typing, which pads it: "7" and "5" stand as "07" and "05" when the
    // alarm is set.
    void setTimeOfDayAlarm(const char* hours, const char* minutes) {
        openFromAlarmButton();
        clickAlarm("Timeset");
        type("TimHrTxt", hours);
        leave("TimHrTxt");
        type("TimMinTxt", minutes);
        leave("TimMinTxt");
        clickAlarm("Command1");
    }
    // One tick of the alarm window's timer, if it runs.
    void alarmTick() {
        // Once the alarm has fired or been dropped, this does nothing, so callers may go on
        // ticking.
        if (alarmWindow() && alarmWindow()->timerEnabled())
            alarmWindow()->timerTick();
    }
    // Minute ticks until the reminder comes up; its number, or 0 if not within `limit`.
    int minuteTicksUntilReminder(int limit) {
        // The interval is checked before every tick, so this fits timed alarms only. The alarm
        // window must stay loaded throughout.
        for (int n = 1; n <= limit; ++n) {
            EXPECT_EQ(alarmWindow()->timerInterval(), 60000);
            alarmTick();
            if (alarm().messageVisible())
                return n;
        }
        return 0;
    }
    // One second of the program: the clock window's tick, then the alarm's.
    void second() {
        // The time moves first and the clock window takes it up before the alarm's tick, so the
        // alarm never runs against a display one second behind.
        fake.time.set(addSeconds(fake.time.time, 1));
        clocks().tick();
        alarmTick();
    }
    void reminderTicks(int n) {
        // The timer must be running before each tick; a reminder that stopped flashing fails here
        // instead of being ticked on regardless.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(reminder()->timerEnabled());
            reminder()->timerTick();
        }
    }
    // Closed windows are deleted through a deferred event. Call this before checking that a window
    // is gone, or it may still be found.
    void unloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are destroyed from the last to the first, so the order of folder, fake, app keeps
    // the folder and the fakes alive longer than the program.
    TempFolder folder;
    FakePlatform fake;
    std::unique_ptr<Application> app;
};

TEST_F(AlarmWindowTest, OpensFromTheAlarmButtonAndTheCaptionsOfClocksFiveAndSeven) {
    openFromAlarmButton();
    AlarmFrm* w = alarmWindow();
    EXPECT_EQ(w->windowTitle(), "ZARV - Alarm Settings");
    EXPECT_TRUE(control<QRadioButton>("Timed")->isChecked());
    EXPECT_EQ(box("HrTxt"), "0");
    EXPECT_EQ(box("MinTxt"), "30");
    EXPECT_EQ(box("TimHrTxt"), "12");
    EXPECT_EQ(box("TimMinTxt"), "00");
    EXPECT_FALSE(control("TimHrTxt")->isEnabled());
    EXPECT_EQ(box("Text1"), "This is your alarm message.");
    EXPECT_TRUE(control<QRadioButton>("soundOn")->isChecked());
    EXPECT_FALSE(alarm().pending());
    // Hidden, not closed: the window stays loaded, and the loop below can check that the captions
    // bring back the same one.
    w->hide();

    for (const char* captionLabel : {"ECap", "GCap"}) {
        SCOPED_TRACE(captionLabel);
        QTest::mouseDClick(clocks().control(captionLabel), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(alarmWindow(), w);  // the same loaded window
        EXPECT_TRUE(w->isVisible());
        w->hide();
    }
}

TEST_F(AlarmWindowTest, EachBoxRuleThroughTheControls) {
    openFromAlarmButton();
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        const char* afterLeaving;
    };
    // The two kinds of box treat bad input differently. Minutes of 75 become 59 as a length but 0
    // as a time of day, and the time boxes gain their leading zero only on leaving: "7" is shown
    // as typed, then turns to "07".
    const Case cases[] = {
        {"HrTxt", "x", "1", "1"},       {"HrTxt", "-5", "1", "1"},
        {"HrTxt", "07", "7", "7"},      {"HrTxt", "150", "15", "15"},  // 2 characters kept
        {"MinTxt", "75", "59", "59"},   {"MinTxt", "x", "0", "0"},
        {"TimHrTxt", "30", "23", "23"}, {"TimHrTxt", "7", "7", "07"},
        {"TimMinTxt", "75", "0", "00"}, {"TimMinTxt", "5", "5", "05"},
    };
    clickAlarm("Timed");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed " + c.typed);
        // A name that starts with "Tim" belongs to the time-of-day row, so that mode is chosen to
        // enable the box first.
        if (std::string(c.box).rfind("Tim", 0) == 0)
            clickAlarm("Timeset");
        else
            clickAlarm("Timed");
        paste(c.box, c.typed);
        EXPECT_EQ(box(c.box), c.shown);
        leave(c.box);
        EXPECT_EQ(box(c.box), c.afterLeaving);
    }
    // Key by key the rule runs at every key: "-" is already "1".
    clickAlarm("Timed");
    // The "5" is then added behind that "1", which gives "15", while the same text pasted in one
    // change gave "1".
    type("HrTxt", "-5");
    EXPECT_EQ(box("HrTxt"), "15");
    type("HrTxt", "12");
    EXPECT_EQ(box("HrTxt"), "12");
    // Emptying a box with the keyboard.
    clickAlarm("Timed");
    control<QLineEdit>("HrTxt")->setFocus();
    control<QLineEdit>("HrTxt")->selectAll();
    QTest::keyClick(control("HrTxt"), Qt::Key_Backspace);
    // An empty box gets the same value as one with a letter in it: 1 for the hours, 0 for the
    // minutes.
    EXPECT_EQ(box("HrTxt"), "1");
    control<QLineEdit>("MinTxt")->selectAll();
    QTest::keyClick(control("MinTxt"), Qt::Key_Backspace);
    EXPECT_EQ(box("MinTxt"), "0");
}

TEST_F(AlarmWindowTest, TheModeButtonsEnableTheirBoxes) {
    openFromAlarmButton();
    clickAlarm("Timeset");
    EXPECT_FALSE(control<QRadioButton>("Timed")->isChecked());
    EXPECT_TRUE(control("TimHrTxt")->isEnabled());
    EXPECT_TRUE(control("TimMinTxt")->isEnabled());
    EXPECT_FALSE(control("HrTxt")->isEnabled());
    EXPECT_FALSE(control("MinTxt")->isEnabled());
    clickAlarm("Timed");
    EXPECT_FALSE(control<QRadioButton>("Timeset")->isChecked());
    EXPECT_TRUE(control("HrTxt")->isEnabled());
    EXPECT_FALSE(control("TimMinTxt")->isEnabled());
}

TEST_F(AlarmWindowTest, SetHidesTheWindowAndMarksTheCaption) {
    setTimedAlarm("0", "1");
    EXPECT_FALSE(alarmWindow()->isVisible());
    EXPECT_TRUE(alarm().pending());
    EXPECT_EQ(alarmWindow()->timerInterval(), 60000);
    EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");
    ASSERT_FALSE(fake.sound.played.empty());
    // Only the last sound is compared, so sounds played before the alarm was set do not matter.
    EXPECT_EQ(fake.sound.played.back(), folder.path() + "/b.wav");

    // The resize rule keeps the mark while the alarm is pending.
    clocks().setWindowHeightTwips(1940);
    EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");
}

TEST_F(AlarmWindowTest, ATimedAlarmFiresOnTheNthMinuteTick) {
    // The third value is the length in ticks of a minute: 1 h 2 min is 60 + 2 = 62. The limit of
    // 200 below leaves room for a late alarm to show its real count.
    for (const auto& [hours, minutes, n] :
         {std::tuple{"0", "1", 1}, std::tuple{"0", "3", 3}, std::tuple{"1", "2", 62}}) {
        SCOPED_TRACE(std::string(hours) + " h " + minutes + " min");
        setTimedAlarm(hours, minutes);
        EXPECT_EQ(minuteTicksUntilReminder(200), n);
        EXPECT_FALSE(alarm().pending());  // the timer is off once it fired
        EXPECT_TRUE(reminder()->timerEnabled());
        // The alarm window stays loaded and hidden: the caption keeps its mark.
        EXPECT_FALSE(alarmWindow()->isVisible());
        EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");
        // Stopping the alarm drops its window, so the next round starts from a fresh one.
        click(reminderControl("Command1"));
        unloaded();
    }
}

TEST_F(AlarmWindowTest, NoHoursAndNoMinutesIsAcceptedButNeverFires) {
    setTimedAlarm("0", "0");
    EXPECT_TRUE(alarm().pending());
    EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");
    EXPECT_EQ(minuteTicksUntilReminder(300), 0);
    // Still pending after 300 ticks: the reminder stayed away although the alarm had not ended.
    EXPECT_TRUE(alarm().pending());
}

TEST_F(AlarmWindowTest, ClickingTheSecondRowLabelClearsTheTimedLength) {
    setTimedAlarm("0", "2");
    alarm().open();
    // The alarm was due on the second tick. After this click, a hundred ticks bring nothing.
    click(control("Label3"));
    EXPECT_EQ(minuteTicksUntilReminder(100), 0);
}

TEST_F(AlarmWindowTest, ATimeOfDayAlarmFiresWithinASecondOfTheDisplayTurning) {
    fake.time.set({2026, 12, 15, 7, 4, 50});
    // Brings the display to the new time before the alarm is set.
    clocks().tick();
    setTimeOfDayAlarm("7", "5");
    EXPECT_EQ(alarmWindow()->timerInterval(), 1000);
    LocalTime firedAt{};
    int fires = 0;
    for (int i = 0; i < 40; ++i) {
        // Only the change from hidden to visible counts as a firing, so a reminder that stays up
        // is counted once. From 7:04:50 the tenth second gives 7:05:00, and the other thirty would
        // show a second firing.
        const bool before = alarm().messageVisible();
        second();
        if (!before && alarm().messageVisible()) {
            ++fires;
            firedAt = fake.time.time;
        }
    }
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(firedAt.hour, 7);
    EXPECT_EQ(firedAt.minute, 5);
    EXPECT_EQ(firedAt.second, 0);
    EXPECT_EQ(clocks().control<QLabel>("LocTime")->text(), "07:05");
}

TEST_F(AlarmWindowTest, ATimeOfDayAlarmForAMinuteGoneFiresTheNextDay) {
    fake.time.set({2026, 12, 15, 7, 6, 0});
    clocks().tick();
    // It is 7:06, so 07:05 has just gone and the alarm must wait almost a whole day.
    setTimeOfDayAlarm("07", "05");
    // Through the day, a tick every ten minutes, then the last seconds one by one.
    for (int i = 0; i < 143; ++i) {
        // 143 steps of ten minutes are 23 h 50 min, which leads from 7:06 to 6:56 on the 16th. The
        // steps land on minutes ending in 6, so none of them meets 07:05.
        fake.time.set(addSeconds(fake.time.time, 600));
        clocks().tick();
        alarmTick();
        ASSERT_FALSE(alarm().messageVisible()) << "at tick " << i;
    }
    fake.time.set({2026, 12, 16, 7, 4, 55});
    clocks().tick();
    alarmTick();
    // Five seconds from 7:04:55 end exactly on 7:05:00.
    for (int i = 0; i < 5; ++i)
        second();
    EXPECT_TRUE(alarm().messageVisible());
    EXPECT_EQ(fake.time.time.day, 16);
    EXPECT_EQ(fake.time.time.minute, 5);
    EXPECT_EQ(fake.time.time.second, 0);
}

TEST_F(AlarmWindowTest, TheReminderFlashesSoundsAndStaysOnTop) {
    setTimedAlarm("0", "1");
    // A hard assertion, because the lines below use the reminder without asking whether it exists.
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    AlarmMsgFrm* r = reminder();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowTitle(), "ZARV Reminder");
    EXPECT_EQ(reminderControl<QLabel>("AlmMessg(0)")->text(), "This is your alarm message.");
    EXPECT_TRUE(app->context().alarmMessageVisible());
    EXPECT_EQ(fake.stacking.topmostCalls(r), 1);  // at load
    // Drops the sounds of setting the alarm, so that the sequence checked below holds only those
    // of the ticks.
    fake.sound.sequence.clear();

    QWidget* exclaim = reminderControl("ExclaimPic");
    // The picture and the sound alternate together: ticks 1 and 3 hide it and beep, ticks 2 and 4
    // show it and play the wave file. The window is also put on top again at each tick, so the
    // count is 1 from loading plus one per tick.
    const bool shown[] = {false, true, false, true};
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        reminderTicks(1);
        EXPECT_EQ(exclaim->isVisible(), shown[tick - 1]);
        EXPECT_EQ(fake.stacking.topmostCalls(r), 1 + tick);
    }
    const std::string wav = folder.path() + "/alarm.wav";
    EXPECT_EQ(fake.sound.sequence, (std::vector<std::string>{"beep", wav, "beep", wav}));

    // "No Sound" chosen while it is up: the next ticks flash in silence.
    alarmWindow()->findChild<QRadioButton*>("soundOff")->click();
    fake.sound.sequence.clear();
    reminderTicks(4);
    EXPECT_TRUE(fake.sound.sequence.empty());
    // Four ticks with sound and four without: flashes are counted either way.
    EXPECT_EQ(r->flashCount(), 8);
}

TEST_F(AlarmWindowTest, NoSoundFlashesWithoutAnySound) {
    openFromAlarmButton();
    clickAlarm("soundOff");
    // The hours keep their opening value of 0 and the timed mode is already chosen, so this alone
    // makes an alarm of one minute.
    type("MinTxt", "1");
    clickAlarm("Command1");
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    // The counts are taken once the reminder is up, so sounds from before do not disturb the
    // comparison.
    const int beepsBefore = fake.sound.beeps;
    const auto playedBefore = fake.sound.played.size();
    QWidget* exclaim = reminderControl("ExclaimPic");
    int changes = 0;
    bool last = exclaim->isVisible();
    for (int i = 0; i < 6; ++i) {
        reminderTicks(1);
        if (exclaim->isVisible() != last)
            ++changes;
        last = exclaim->isVisible();
    }
    // Six changes in six ticks mean that the picture turned at every tick.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(fake.sound.beeps, beepsBefore);
    EXPECT_EQ(fake.sound.played.size(), playedBefore);
}

TEST_F(AlarmWindowTest, SnoozeComesBackAfterFiveMinutesNotTheFirstLength) {
    setTimedAlarm("2", "0");
    ASSERT_EQ(minuteTicksUntilReminder(200), 120);
    // TenMinBtn snoozes for five minutes. It writes 0 and 5 over the 2 and 0 set before, which is
    // why the alarm comes back after 5 ticks and not after 120.
    click(reminderControl("TenMinBtn"));
    unloaded();
    EXPECT_EQ(reminder(), nullptr);
    EXPECT_FALSE(alarm().messageVisible());
    EXPECT_FALSE(alarmWindow()->isVisible());
    EXPECT_TRUE(alarm().pending());
    EXPECT_EQ(box("HrTxt"), "0");
    EXPECT_EQ(box("MinTxt"), "5");
    EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");
    ASSERT_FALSE(fake.sound.played.empty());
    EXPECT_EQ(fake.sound.played.back(), folder.path() + "/b.wav");
    EXPECT_EQ(minuteTicksUntilReminder(200), 5);
    // And again, without limit.
    click(reminderControl("TenMinBtn"));
    // The deferred deletes are not run this time, so the new count must be right even if the old
    // reminder is still waiting to be deleted.
    EXPECT_EQ(minuteTicksUntilReminder(200), 5);
}

TEST_F(AlarmWindowTest, SnoozeAfterATimeOfDayAlarmSwitchesToTheTimedMode) {
    fake.time.set({2026, 12, 15, 7, 4, 58});
    clocks().tick();
    setTimeOfDayAlarm("07", "05");
    // The alarm comes at the second of these three, 7:05:00, and the reminder must still be up at
    // 7:05:01.
    for (int i = 0; i < 3; ++i)
        second();
    ASSERT_TRUE(alarm().messageVisible());
    click(reminderControl("TenMinBtn"));
    EXPECT_TRUE(control<QRadioButton>("Timed")->isChecked());
    EXPECT_TRUE(control("HrTxt")->isEnabled());
    EXPECT_FALSE(control("TimHrTxt")->isEnabled());
    // Snoozing counts minutes, so the interval must go from the 1000 ms of a time-of-day alarm to
    // 60000 ms.
    EXPECT_EQ(alarmWindow()->timerInterval(), 60000);
    EXPECT_EQ(minuteTicksUntilReminder(10), 5);
}

TEST_F(AlarmWindowTest, StopEndsTheAlarmAndForgetsItsSettings) {
    openFromAlarmButton();
    type("Text1", "Call Tokyo");
    type("MinTxt", "1");
    clickAlarm("Command1");
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    EXPECT_EQ(reminderControl<QLabel>("AlmMessg(0)")->text(), "Call Tokyo");
    // QPointer turns null when its widget is deleted, so it can show that both windows were
    // destroyed and not just hidden.
    QPointer<QWidget> oldAlarm = alarmWindow(), oldReminder = reminder();
    click(reminderControl("Command1"));
    unloaded();
    EXPECT_TRUE(oldAlarm.isNull());
    EXPECT_TRUE(oldReminder.isNull());
    EXPECT_FALSE(alarm().pending());
    EXPECT_FALSE(app->context().alarmMessageVisible());
    EXPECT_EQ(caption(), "ZARV 2000");
    openFromAlarmButton();
    EXPECT_EQ(box("Text1"), "This is your alarm message.");
    // Back to 30 from the 1 typed above: the values lived in the window that was destroyed.
    EXPECT_EQ(box("MinTxt"), "30");
}

TEST_F(AlarmWindowTest, DoubleClickOnTheMessageOpensAFreshAlarmWindow) {
    setTimedAlarm("0", "1");
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    // Comparing plain addresses would not do, since the new window could be placed where the old
    // one was.
    QPointer<QWidget> oldAlarm = alarmWindow();
    QWidget* message = reminderControl("AlmMessg(0)");
    QTest::mouseDClick(message, Qt::LeftButton, {}, message->rect().center());
    unloaded();
    EXPECT_TRUE(oldAlarm.isNull());
    EXPECT_EQ(reminder(), nullptr);
    ASSERT_NE(alarmWindow(), nullptr);
    EXPECT_TRUE(alarmWindow()->isVisible());
    EXPECT_FALSE(alarm().pending());
    // The old window had 1 here, so 30 shows that this is a new one.
    EXPECT_EQ(box("MinTxt"), "30");
    EXPECT_EQ(caption(), "ZARV 2000");
}

TEST_F(AlarmWindowTest, TheReminderCannotBeClosedFromItsFrame) {
    setTimedAlarm("0", "1");
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    // close() returns false when the window refuses to close.
    EXPECT_FALSE(reminder()->close());
    EXPECT_TRUE(reminder()->isVisible());
}

TEST_F(AlarmWindowTest, ExitQuestionAnsweredNoKeepsTheAlarmYesLosesIt) {
    setTimedAlarm("0", "3");
    // The first of three ticks passes before the question. One more is given after the answer, so
    // the reminder must come on the very next: 1 + 1 + 1 = 3.
    alarmTick();
    fake.messages.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(clocks().close());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const auto& asked = fake.messages.shown.back();
    EXPECT_EQ(asked.text,
              "A reminder alarm has been set in ZARV.  If you exit ZARV now that alarm will not "
              "occur. Are you sure you want to exit?  If you click 'Yes' the alarm will NOT "
              "occur.");
    EXPECT_EQ(asked.title, "Warning");
    EXPECT_EQ(asked.icon, MessageBoxes::Icon::Stop);
    EXPECT_EQ(asked.buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_TRUE(alarm().pending());
    // Re-enabled: the count goes on where it was; the tick that was due comes first.
    EXPECT_LE(alarmWindow()->msToNextTick(), 60000);
    alarmTick();
    EXPECT_EQ(minuteTicksUntilReminder(10), 1);
    // Ends this alarm so that the second half, answered Yes, starts from a new one.
    click(reminderControl("Command1"));

    setTimedAlarm("0", "3");
    fake.messages.answers = {MessageBoxes::Answer::Yes};
    EXPECT_TRUE(clocks().close());
    EXPECT_FALSE(alarm().pending());
}

// The question stops the alarm while it is up; answered No, the alarm comes when it was
// due, not an interval after the answer.
TEST_F(AlarmWindowTest, AnsweringNoKeepsTheAlarmsDueTime) {
    setTimedAlarm("0", "1");
    // A real wait while the box is up, because the time left to the next tick runs in real
    // milliseconds and not by the controlled clock.
    fake.messages.whileAsking = [] { QTest::qSleep(300); };
    fake.messages.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(clocks().close());
    ASSERT_TRUE(alarm().pending());
    // At most 59700 ms may be left. An interval begun anew at the answer would have nearly the
    // full 60000 and fail.
    EXPECT_LE(alarmWindow()->msToNextTick(), 60000 - 300);
    click(control("Command2"));  // cancel it

    // At a time of day: the second it was due passed while the box was up, so it comes
    // the moment the answer is given.
    fake.time.set({2026, 12, 15, 7, 4, 59});
    clocks().tick();
    setTimeOfDayAlarm("07", "05");
    fake.time.set({2026, 12, 15, 7, 5, 0});
    // Only the clock window is ticked, so the alarm has not yet acted on 07:05 when the question
    // comes.
    clocks().tick();
    // Longer than the 1000 ms interval, so the alarm's tick is overdue by the time of the answer.
    // The reminder must then be up when close() returns, without a tick by hand.
    fake.messages.whileAsking = [] { QTest::qSleep(1200); };
    fake.messages.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(clocks().close());
    EXPECT_TRUE(alarm().messageVisible());
}

TEST_F(AlarmWindowTest, CloseQuestionAnsweredNoHidesYesDropsTheAlarm) {
    setTimedAlarm("0", "3");
    // Setting the alarm hid the window; it is shown again so that it can be closed.
    alarm().open();
    fake.messages.answers = {MessageBoxes::Answer::No};
    // With No the close is refused, yet the window is hidden: it must stay loaded because the
    // pending alarm runs on its timer.
    EXPECT_FALSE(alarmWindow()->close());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text,
              "A reminder alarm has been set.  Do you want to cancel the alarm?  If you click "
              "' Yes ' the alarm will NOT occur.");
    EXPECT_EQ(fake.messages.shown[0].title, "Warning");
    EXPECT_EQ(fake.messages.shown[0].icon, MessageBoxes::Icon::Stop);
    EXPECT_FALSE(alarmWindow()->isVisible());
    EXPECT_TRUE(alarm().pending());
    EXPECT_EQ(caption(), "ZARV 2000 (alarm set)");

    alarm().open();
    fake.messages.answers = {MessageBoxes::Answer::Yes};
    QPointer<QWidget> w = alarmWindow();
    EXPECT_TRUE(w->close());
    unloaded();
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(alarm().pending());
    EXPECT_EQ(caption(), "ZARV 2000");

    // With no alarm pending the window simply goes.
    openFromAlarmButton();
    EXPECT_TRUE(alarmWindow()->close());
    // Still the two questions from above, so this last close asked nothing.
    EXPECT_EQ(fake.messages.shown.size(), 2u);
}

TEST_F(AlarmWindowTest, CancelAlarmSaysSoWhetherOrNotOneWasSet) {
    for (bool armed : {true, false}) {
        SCOPED_TRACE(armed ? "armed" : "idle");
        if (armed) {
            setTimedAlarm("0", "3");
            alarm().open();
        } else {
            openFromAlarmButton();
        }
        // Each round then counts only its own box, whatever the round before recorded.
        fake.messages.shown.clear();
        clickAlarm("Command2");
        unloaded();
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].text,
                  "You have cancelled the alarm. No alarm will occur.");
        EXPECT_EQ(fake.messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(alarmWindow(), nullptr);
        EXPECT_FALSE(alarm().pending());
        EXPECT_EQ(caption(), "ZARV 2000");
    }
}

TEST_F(AlarmWindowTest, SetWhilePendingStartsAgain) {
    setTimedAlarm("0", "10");
    for (int i = 0; i < 7; ++i)
        alarmTick();
    setTimedAlarm("0", "5");
    // Five full ticks: neither the seven already counted nor the three left of the first alarm
    // carry over.
    EXPECT_EQ(minuteTicksUntilReminder(10), 5);
}

TEST_F(AlarmWindowTest, OtherWindowsStayOrdinaryWhileTheReminderIsUp) {
    setTimedAlarm("0", "1");
    ASSERT_EQ(minuteTicksUntilReminder(1), 1);
    // The float-on-top click does not make the clock window topmost.
    QTest::mouseClick(clocks().control("Option1"), Qt::LeftButton, {}, QPoint(3, 3));
    // The same click does float the clock window when no reminder is up, as the next test relies
    // on.
    EXPECT_EQ(fake.stacking.topmostCalls(&clocks()), 0);
}

TEST_F(AlarmWindowTest, ShowingTheAlarmWindowReleasesTheFloatAndLiftsTheHelp) {
    // The window must be floating first, or there would be nothing to release.
    QTest::mouseClick(clocks().control("Option1"), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(clocks().floating());
    app->context().showHelp("Alarm Clock");
    QApplication::processEvents();
    openFromAlarmButton();
    alarmWindow()->repaint();
    // The paint, then the rules it leaves for after the painting.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(clocks().floating());
    ASSERT_FALSE(fake.stacking.calls.empty());
    // Looks for the call that took the clock window off the top, wherever it stands among the
    // recorded ones.
    const auto released = std::find_if(
        fake.stacking.calls.begin(), fake.stacking.calls.end(),
        [this](const RecordingStacking::Call& c) { return c.window == &clocks() && !c.topmost; });
    EXPECT_NE(released, fake.stacking.calls.end());
    CXHlpFrm* help = nullptr;
    // The help window is not handed out by the context here, so it is found by type among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<CXHlpFrm*>(w))
            help = h;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // Lifted to the top edge of the screen. At 1440 twips to the inch, 3600 is two and a half
    // inches.
    EXPECT_EQ(help->topTwips(), 0);
    EXPECT_EQ(help->heightTwips(), 3600);
}

}  // namespace
}  // namespace zarv

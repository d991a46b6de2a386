// The alarm's desktop notification against a stand-in notification service on a private
// bus: the fired alarm posts one notification beside its reminder window, the
// notification's buttons snooze or stop the alarm, and without a service the reminder
// window stands alone.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "platform/freedesktop_notifications.h"
#include "support/fake_platform.h"
#include "support/private_bus.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

// Runs the whole application against the real notification driver on a bus that belongs to the
// test. Tests that want a service call serve() before start(). What the service received is read
// back from its record file, and click() plays the user's part over a second connection.
class AlarmNotificationTest : public ::testing::Test {
protected:
    // The bus must be declared before the driver, because its address is needed here.
    AlarmNotificationTest() : driver(FreedesktopNotifications::Options{bus.address(), 5000}) {}

    void SetUp() override {
        // A failed assertion in SetUp skips the test body, so no test runs without a bus.
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        AppSettings stored;
        // Written before start() builds the application on the same folder, so it finds settings
        // that say it has run before.
        stored.hasRunBefore = kTrue;
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
    }
    void TearDown() override {
        // The application goes first, while the driver and the fakes it uses are alive; the flush
        // then removes windows it left for deferred deletion.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The notification service answers with these capabilities.
    void serve(const char* capabilities) {
        ASSERT_TRUE(bus.serve(QStringLiteral(ZARV_FAKE_NOTIFICATIONS),
                              {QString::fromLatin1(capabilities),
                               QString::fromStdString(recordFile())}));
    }
    void start() {
        Platform platform = fake.platform();
        // Only the notifications are real here; the rest of the platform stays fake. The driver is
        // a fixture member and outlives the application that holds this pointer.
        platform.notifications = &driver;
        app = std::make_unique<Application>(folder.path() + "/", platform);
        app->start();
    }

    std::string recordFile() const { return bus.file("notifications"); }
    std::vector<std::string> records() const {
        std::vector<std::string> lines;
        std::ifstream in(recordFile());
        // A file that does not exist reads as no lines, which is what the test without a service
        // expects.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> notifyRecords() const {
        std::vector<std::string> out;
        // Keeps only lines that begin with the word, so records such as "close 1" are not counted
        // as posts.
        for (const std::string& line : records())
            if (line.rfind("notify ", 0) == 0)
                out.push_back(line);
        return out;
    }

    AlarmService& alarm() { return app->alarm(); }
    template <typename T = QWidget>
    T* control(const char* name) {
        // Null when the alarm window is closed, as well as when no child has that name and type.
        AlarmFrm* w = alarm().alarmWindow();
        return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // A timed alarm of one minute with `message`, fired by its minute tick.
    void fireOneMinuteAlarm(const QString& message = {}) {
        alarm().open();
        auto* minutes = control<QLineEdit>("MinTxt");
        // Inserting over a selection replaces the text in one change. Without the selection the 1
        // would be added to the digits already there.
        minutes->selectAll();
        minutes->insert(QStringLiteral("1"));
        if (!message.isEmpty()) {
            auto* text = control<QLineEdit>("Text1");
            text->selectAll();
            text->insert(message);
        }
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        ASSERT_TRUE(alarm().pending());
        // The single minute tick is delivered by hand; with a target of one minute it is the one
        // that fires.
        alarm().alarmWindow()->timerTick();
        ASSERT_TRUE(alarm().messageVisible());
    }
    // The user picks an action from the desktop's notification.
    void click(unsigned id, const char* key) {
        // A connection of this test's own: one of an earlier test's bus is gone with it.
        const QString name = QStringLiteral("test-client-%1").arg(++clients_);
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), name);
        // The reply says only that the service took the click. The program learns of the action
        // through its own connection, so callers still have to wait for the effect.
        const QDBusMessage reply = client.call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.Notifications"),
                QStringLiteral("/org/freedesktop/Notifications"),
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Click"))
                << uint(id) << QString::fromLatin1(key),
            QDBus::Block, 5000);
        // Drops the named connection from Qt's list; it would otherwise stay registered after the
        // bus has gone.
        QDBusConnection::disconnectFromBus(name);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    OwnBus bus;
    FreedesktopNotifications driver;
    TempFolder folder;
    FakePlatform fake;
    std::unique_ptr<Application> app;
    int clients_ = 0;
};

TEST_F(AlarmNotificationTest, TheFiredAlarmPostsOneNotificationWithSnoozeAndStop) {
    serve("body,actions");
    start();
    fireOneMinuteAlarm();
    // A record holds the id, title, message and actions separated by tabs, with each action as a
    // key and its label. The keys are what click() sends back.
    EXPECT_EQ(notifyRecords(),
              std::vector<std::string>{"notify 1\tZARV Reminder\tThis is your alarm message.\t"
                                       "snooze|5 Minutes More|stop|Stop Alarm"});
    // Its reminder window is up beside it, flashing as ever.
    EXPECT_TRUE(alarm().messageWindow()->timerEnabled());
}

TEST_F(AlarmNotificationTest, ItsSnoozeActionSnoozesForFiveMinutes) {
    serve("body,actions");
    start();
    fireOneMinuteAlarm();
    click(1, "snooze");
    // The wait runs the event loop, without which the action would never be delivered; it ends as
    // soon as the reminder is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm().messageWindow() == nullptr; }, 5000));
    EXPECT_TRUE(alarm().pending());
    // Snoozing goes through the alarm window's own boxes, so they now read 0 hours and 5 minutes.
    EXPECT_EQ(control<QLineEdit>("HrTxt")->text(), "0");
    EXPECT_EQ(control<QLineEdit>("MinTxt")->text(), "5");
    EXPECT_EQ(app->window().windowTitle(), "ZARV 2000 (alarm set)");
    // Five minute ticks later the reminder is back, with a notification of its own.
    for (int i = 0; i < 5; ++i)
        alarm().alarmWindow()->timerTick();
    EXPECT_TRUE(alarm().messageVisible());
    // The first post and the one after the snooze; a reminder that reused its old notification
    // silently would leave one.
    EXPECT_EQ(notifyRecords().size(), 2u);
}

TEST_F(AlarmNotificationTest, ItsStopActionEndsTheAlarm) {
    serve("body,actions");
    start();
    fireOneMinuteAlarm();
    click(1, "stop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm().messageWindow() == nullptr; }, 5000));
    EXPECT_FALSE(alarm().pending());
    // Unlike a snooze, stopping also closes the alarm window.
    EXPECT_EQ(alarm().alarmWindow(), nullptr);
    EXPECT_EQ(app->window().windowTitle(), "ZARV 2000");
}

TEST_F(AlarmNotificationTest, StoppingInTheWindowWithdrawsTheNotification) {
    serve("body,actions");
    start();
    fireOneMinuteAlarm();
    QTest::mouseClick(alarm().messageWindow()->findChild<QPushButton*>("Command1"),
                      Qt::LeftButton);
    EXPECT_EQ(alarm().messageWindow(), nullptr);
    // The service writes its file in its own time, so the condition is polled. The second record
    // must close id 1, the notification that was posted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return records().size() == 2 && records()[1] == "close 1"; }, 5000));
    // An action picked afterwards from a notification still on screen does nothing.
    click(1, "snooze");
    // There is no change to wait for when nothing should happen, so a short fixed wait gives a
    // late action the chance to arrive.
    QTest::qWait(100);
    EXPECT_FALSE(alarm().pending());
}

TEST_F(AlarmNotificationTest, AServiceWithoutButtonsGetsTheNotificationAlone) {
    serve("body");
    start();
    fireOneMinuteAlarm();
    // The service did not announce actions, so the last field is empty.
    EXPECT_EQ(notifyRecords(), std::vector<std::string>{
                                   "notify 1\tZARV Reminder\tThis is your alarm message.\t"});
}

TEST_F(AlarmNotificationTest, TheMessageIsShownAsWrittenWhereTheServiceReadsMarkup) {
    serve("body,body-markup,actions");
    start();
    fireOneMinuteAlarm(QStringLiteral("<b>Tea</b> & cake"));
    ASSERT_EQ(notifyRecords().size(), 1u);
    // The tabs on both sides make this a match of the whole message field. The ampersand is
    // escaped once, and those that belong to the escaped brackets are not escaped again.
    EXPECT_NE(notifyRecords()[0].find("\t&lt;b&gt;Tea&lt;/b&gt; &amp; cake\t"), std::string::npos)
        << notifyRecords()[0];
}

TEST_F(AlarmNotificationTest, WithoutAServiceTheReminderWindowStandsAlone) {
    start();  // nobody owns the notification service's name
    fireOneMinuteAlarm();
    EXPECT_TRUE(records().empty());
    // An id of 0 means that nothing was posted.
    EXPECT_EQ(driver.notify(QStringLiteral("x"), QStringLiteral("y"), {}, {}), 0u);
    QTest::mouseClick(alarm().messageWindow()->findChild<QPushButton*>("TenMinBtn"),
                      Qt::LeftButton);
    // The reminder's own button still snoozes, so the alarm does not depend on the desktop.
    EXPECT_TRUE(alarm().pending());
}

}  // namespace
}  // namespace zarv

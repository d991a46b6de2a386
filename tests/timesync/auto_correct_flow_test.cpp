// The daily auto-correct through the clock window: at the chosen minute the scheduler
// opens the system time window, sets the clock from a server on 127.0.0.1 and leaves
// its note; with the newsletter asked for, the newsletter window follows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <fstream>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "timesync/act_done_frm.h"
#include "timesync/ctimes_frm.h"
#include "timesync/local_http_server.h"
#include "timesync/syst_time_frm.h"

namespace zarv {
namespace {

struct Program {
    LocalHttpServer server;
    TempFolder folder;
    FakePlatform fake;
    std::unique_ptr<Application> app;

    explicit Program(bool fetchNewsletter) {
        AppSettings stored;
        stored.hasRunBefore = kTrue;
        stored.windowWidth = 7625;
        stored.windowHeight = 2290;
        stored.autoCorrectEnabled = kTrue;
        stored.autoCorrectTime = "07:05";
        stored.autoFetchNewsletter = fetchNewsletter ? kTrue : kFalse;
        stored.connectionType = 1;
        stored.lastTimeSource = 4;
        stored.updateServerChoice = 1;
        EXPECT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
        std::ofstream(folder.file("servers.txt"))
            << "source4 = " << server.host() << "\nupdate1 = " << server.host() << "\n";
        server.set("/cgi-bin/date", "Tue Dec 15 07:05:40 UTC 2026\n");
        server.set("/x__c51/flash2.txt", "No news today");
        fake.time.set({2026, 12, 15, 7, 5, 20});
        app = std::make_unique<Application>(folder.path() + "/", fake.platform());
        app->start();
    }
    QTimer& actTimer() { return app->window().schedulerTimer(); }
};

TEST(AutoCorrectFlow, TheChosenMinuteSetsTheClockAndLeavesANote) {
    Program p(false);
    ASSERT_TRUE(p.actTimer().isActive());  // armed at start-up
    EXPECT_EQ(p.actTimer().interval(), 60000);
    p.actTimer().setInterval(50);  // minutes pass quickly here
    p.actTimer().start();
    ASSERT_TRUE(QTest::qWaitFor([] { return ACTdoneFrm::instance() != nullptr; }, 20000));
    // 07:05:40 stands for 07:05:40.5, against 07:05:20.000 on this computer (UTC).
    EXPECT_EQ(p.fake.clock.steps, (std::vector<std::int64_t>{20500000000}));
    auto* text = ACTdoneFrm::instance()->findChild<QLabel*>("Label1");
    EXPECT_EQ(text->text(), "ZARV automatically adjusted your system time at 07:04am");
    ASSERT_NE(SystTimeFrm::instance(), nullptr);
    EXPECT_TRUE(SystTimeFrm::instance()->findChild<QWidget*>("AutoPanel")->isVisible());

    // The same minute does not correct again, nor does the next one.
    QTest::qWait(300);
    EXPECT_EQ(p.fake.clock.steps.size(), 1u);
    EXPECT_EQ(p.app->run().autoCorrectState, 0);
}

TEST(AutoCorrectFlow, NoAnswerIsRetriedAtOnceAndNotedThenTheNewsletterFollows) {
    Program p(true);
    p.server.remove("/cgi-bin/date");  // a 404 page: both runs fail
    p.server.set("/x__c51/head2.txt", "What's New?");
    p.server.set("/x__c51/news2.txt", "The newsletter's body text.");
    p.server.set("/x__c51/picc2.gif",  // a GIF of one pixel
                 std::string("GIF89a\x01\0\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\0;", 26));
    p.server.set("/x__c51/dst.txt", std::string(600, 'd'));  // asked two times in three
    p.actTimer().setInterval(50);
    p.actTimer().start();
    ASSERT_TRUE(QTest::qWaitFor([] { return ACTdoneFrm::instance() != nullptr; }, 20000));
    // The note says which source failed, and why.
    EXPECT_EQ(ACTdoneFrm::instance()->findChild<QLabel*>("Label1")->text().toStdString(),
              "Please note: ZARV didn't get to check the system time. (127.0.0.1: HTTP status "
              "404)");
    // servers.txt names only source4: the retry asks it again, never a placeholder.
    const std::vector<std::string> paths = p.server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/cgi-bin/date"), 2);
    EXPECT_TRUE(p.fake.clock.steps.empty());
    ASSERT_TRUE(QTest::qWaitFor([] { return CTimesFrm::instance() != nullptr; }, 20000));
    EXPECT_TRUE(p.app->window().hooks().newsletterVisible());
}

TEST(AutoCorrectFlow, TheProgramEndsCleanlyDuringATransfer) {
    Program p(false);
    Route hang;
    hang.mode = "hang";
    p.server.set("/cgi-bin/date", hang);
    p.app->window().hooks().openSystemTime();
    SystTimeFrm* w = SystTimeFrm::instance();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->findChild<QWidget*>("AutoSetBtn"), Qt::LeftButton);
    QTest::qWait(100);
    ASSERT_TRUE(w->internet().services().busy());
    p.app.reset();  // the program ends with the request open
    QTest::qWait(200);
    EXPECT_EQ(SystTimeFrm::instance(), nullptr);
    EXPECT_TRUE(p.fake.clock.steps.empty());
}

}  // namespace
}  // namespace zarv

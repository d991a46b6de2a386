// The internet functions through the system time window's controls, against a server
// on 127.0.0.1 that the program folder's servers.txt points at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "forms/forms.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/ctimes_frm.h"
#include "timesync/internet_art.h"
#include "timesync/local_http_server.h"
#include "timesync/servers.h"
#include "timesync/syst_time_frm.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;

// A GIF of one pixel: the newsletter's picture must be one.
const std::string kTinyGif("GIF89a\x01\0\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\0;", 26);

// Each test gets its own server, temporary folder and fake platform, drives the real windows with
// mouse events, and reads results back from widgets by object name. TestContext supplies
// `settings`, `run` and `context`. The test body has to call open() itself, so it can first serve
// routes or rewrite servers.txt.
class InternetPanelTest : public ::testing::Test, public TestContext {
protected:
    InternetPanelTest() {
        run.appFolder = folder.path() + "/";
        context.showHelp = [](const std::string&) {};
        context.alarmMessageVisible = [] { return false; };
        // This is the computer's time as the status list reports it. A page saying 07:05:20 is
        // therefore 11 seconds ahead, plus the half second added to a page's whole second.
        fakes.time.set({2026, 12, 15, 7, 5, 9});
        settings.connectionType = 1;
        settings.updateServerChoice = 1;
        settings.lastTimeSource = 4;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens the window.
        std::ofstream(folder.file("servers.txt"))
            << "source4 = " << server.host() << "\nupdate1 = " << server.host() << "\n";
    }
    // The windows go first, while the context, platform and server they were given still exist;
    // members are destroyed after this body. Deleting null does nothing, so a window that already
    // closed itself is no problem here.
    ~InternetPanelTest() override {
        delete SystTimeFrm::instance();
        delete CTimesFrm::instance();
    }

    SystTimeFrm* open() {
        SystTimeFrm::Hooks hooks;
        hooks.localCaption = [] { return QStringLiteral("LOCAL"); };
        hooks.showPreferences = [this] { ++preferencesShown; };
        hooks.refreshDatePanel = [this] { ++datePanelRefreshed; };
        SystTimeFrm* w = SystTimeFrm::open(context, platform, hooks);
        // AutoSet's 30 seconds last 3 here.
        w->internet().transfer().setSecondLength(100);
        // Handles the events left pending by opening, so the widgets are settled before a test
        // clicks on them.
        QApplication::processEvents();
        return w;
    }
    template <typename T = QWidget>
    T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        // ASSERT_NE cannot be used in a function that returns a value. This logs the missing name,
        // so a later failure in the caller can be traced to it.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Reads the rows of the list widget, not the services' view, so the tests also cover the step
    // from the logic to the screen.
    Lines stat(SystTimeFrm* w) {
        Lines lines;
        auto* list = child<QListWidget>(w, "Stat");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    // Runs the event loop while polling, up to 20 seconds. It uses `w` throughout, so a test whose
    // window closes at the end of its work waits for its QPointer to become null instead.
    bool waitIdle(SystTimeFrm* w) {
        return QTest::qWaitFor([&] { return !w->internet().services().busy(); }, 20000);
    }
    // Returned as an image because QImage compares by pixels, which is what the tests need to tell
    // one indicator cell from another.
    QImage indicator(SystTimeFrm* w) {
        return child<forms::PictureControl>(w, "LinkAniImg")->picture().toImage();
    }

    LocalHttpServer server;
    TempFolder folder;
    FakePlatform fakes;
    // Built from `fakes`, so it must stay declared after it: members are initialised in the order
    // of declaration.
    Platform platform = fakes.platform();
    int preferencesShown = 0;
    int datePanelRefreshed = 0;
};

TEST_F(InternetPanelTest, AutoSetButtonSetsTheClockAndShowsTheNewsflash) {
    server.set("/cgi-bin/date", "Tue Dec 15 07:05:20 UTC 2026\n");
    server.set("/x__c51/flash2.txt", "Clocks go back on <b>Sunday</b>.");
    SystTimeFrm* w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);
    // Checked without waiting: the click is handled before mouseClick returns, so the panels must
    // have changed places already.
    EXPECT_TRUE(child(w, "AutoPanel")->isVisible());
    EXPECT_FALSE(child(w, "Frame1")->isVisible());
    EXPECT_FALSE(child(w, "Frame2")->isVisible());
    ASSERT_TRUE(waitIdle(w));

    EXPECT_EQ(stat(w), (Lines{"Current time found.", "Your system time was 07:05:09 (local)",
                              "System time now set at 07:05:20 (local)", "Date confirmed",
                              "TIME SET COMPLETE."}));
    // 07:05:20 stands for 07:05:20.5; this computer's clock said 07:05:09.000 (UTC).
    EXPECT_EQ(fakes.clock.steps, (std::vector<std::int64_t>{11500000000}));
    EXPECT_EQ(datePanelRefreshed, 1);
    auto* flash = child<QLabel>(w, "Label2");
    EXPECT_EQ(flash->text(), "Clocks go back on <b>Sunday</b>.");
    // With plain text the tags from the server appear as typed. Rich text would let the newsflash
    // format the label.
    EXPECT_EQ(flash->textFormat(), Qt::PlainText);
    EXPECT_EQ(flash->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(indicator(w), indicatorCell(kSmileCell).toImage());
    EXPECT_FALSE(w->linkAniTimer().isActive());
}

TEST_F(InternetPanelTest, TheIndicatorTurnsDuringATransferAndADoubleClickStopsIt) {
    Route hang;
    hang.mode = "hang";
    server.set("/cgi-bin/date", hang);
    SystTimeFrm* w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);
    EXPECT_TRUE(w->linkAniTimer().isActive());
    // The comma operator waits 60 ms first and then takes the picture, so `first` is a cell shown
    // during the transfer. The next line needs a later, different cell.
    const QImage first = (QTest::qWait(60), indicator(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator(w) != first; }, 2000));

    QTest::mouseDClick(child(w, "LinkAniImg"), Qt::LeftButton);
    // No waiting here either: the double click has to end the transfer before it returns.
    EXPECT_FALSE(w->internet().services().busy());
    EXPECT_EQ(stat(w),
              (Lines{"127.0.0.1: cancelled", "Wait 10 seconds before", "clicking Retry button."}));
    EXPECT_EQ(indicator(w), indicatorCell(kSadCell).toImage());
    EXPECT_FALSE(w->linkAniTimer().isActive());
    // A cancelled run counts as a failed one: the source moves on from 4 to 5, so the next attempt
    // asks another.
    EXPECT_EQ(settings.lastTimeSource, 5);
}

TEST_F(InternetPanelTest, WithoutTheRightToSetTheClockTheListSaysSo) {
    server.set("/cgi-bin/date", "Tue Dec 15 07:05:20 UTC 2026");
    // The fake clock will refuse the step. The run must then end with the retry advice even though
    // the time itself was found.
    fakes.clock.answer = {ClockSetResult::Outcome::NotPermitted, "not allowed"};
    SystTimeFrm* w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(w));
    EXPECT_EQ(stat(w), (Lines{"Current time found.", "Your system time was 07:05:09 (local)",
                              "Not set: check that you have", "permission to set the time.",
                              "Wait 10 seconds before", "clicking Retry button."}));
    EXPECT_EQ(fakes.time.time.hour, 7);
    EXPECT_EQ(fakes.time.time.second, 9);  // unchanged
}

TEST_F(InternetPanelTest, ClosingTheWindowDuringATransferEndsItQuietly) {
    Route hang;
    hang.mode = "hang";
    server.set("/cgi-bin/date", hang);
    // A QPointer turns null when its object is destroyed, so the test can see the window go
    // without touching freed memory.
    QPointer<SystTimeFrm> w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_TRUE(w->close());
    // close() has returned by now, but the deletion may still be waiting for the event loop, which
    // qWaitFor runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
    EXPECT_EQ(SystTimeFrm::instance(), nullptr);
    EXPECT_EQ(run.autoSetStatus, 5);
    EXPECT_TRUE(fakes.clock.steps.empty());
    QTest::qWait(200);  // nothing comes back to the closed window
}

TEST_F(InternetPanelTest, RightButtonOnRetryAsksADrawnSource) {
    // Every source on the server, each at a page of its own.
    std::ofstream servers(folder.file("servers.txt"));
    // Slot 4, for example, gets the line "source4 = <host>/slot4", so the path in the server's log
    // tells which source was asked.
    for (const TimeSourceSlot& slot : kTimeSourceSlots)
        servers << "source" << slot.slot << " = " << server.host() << "/slot" << slot.slot << "\n";
    // Closed by hand because the stream lives to the end of the test; the lines must be on disk
    // before the window opens.
    servers.close();
    SystTimeFrm* w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);  // the first run: slot 4
    ASSERT_TRUE(waitIdle(w));
    QTest::mousePress(child(w, "Command2"), Qt::RightButton);
    ASSERT_TRUE(waitIdle(w));
    // One run in six also asks the update server for the availability code.
    Lines paths;
    for (const std::string& path : server.paths())
        if (path.rfind("/slot", 0) == 0)
            paths.push_back(path);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/slot4");
    // The draw is random, so the test compares the requested page with the slot the run recorded
    // and not with a fixed number.
    EXPECT_EQ(paths[1], "/slot" + std::to_string(run.timeSourceIndex));
}

TEST_F(InternetPanelTest, FetchButtonDownloadsTheNewProgramFile) {
    server.set("/cgi-bin/date", "Tue Dec 15 07:05:20 UTC 2026");
    server.set("/x__c51/flash2.txt", "ZARV 5 is here: press the FETCH button.");
    // Ten characters plus the padding make the body longer than kSmallestProgramFile, so its size
    // cannot be a reason to refuse it.
    server.set("/x__c51/new.ex", "MZ program" + std::string(kSmallestProgramFile, ' '));
    QPointer<SystTimeFrm> w = open();
    QTest::mouseClick(child(w, "AutoSetBtn"), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(w));
    auto* command2 = child<QPushButton>(w, "Command2");
    EXPECT_EQ(command2->text(), "FETCH");
    EXPECT_EQ(command2->toolTip(), "");
    QTest::mouseClick(command2, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 20000));  // it closes at the end
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Your new file 'new.exe' has arrived.");
    std::ifstream in(folder.file("new.exe"));
    std::string body;
    std::getline(in, body);
    // The body contains no line break, so the single getline above read the file to its end.
    EXPECT_EQ(body, "MZ program" + std::string(kSmallestProgramFile, ' '));
}

TEST_F(InternetPanelTest, LogoDoubleClicksRetrieveTheNewsletter) {
    server.set("/x__c51/head2.txt", "What's New?");
    server.set("/x__c51/news2.txt", "Nothing to download, but a long enough body.");
    server.set("/x__c51/picc2.gif", kTinyGif);
    QPointer<SystTimeFrm> w = open();
    QWidget* logo = child(w, "Image1");
    // The first double click only switches the window to its updates mode, and the empty request
    // log below proves that nothing is fetched yet. The second one starts the retrieval.
    QTest::mouseDClick(logo, Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), "ZARV Updates");
    EXPECT_TRUE(child(w, "UptdDSTchk")->isVisible());
    EXPECT_EQ(stat(w).front(), "Ready to retrieve updates.");
    EXPECT_TRUE(server.requests().empty());

    QTest::mouseDClick(logo, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CTimesFrm::instance() != nullptr; }, 20000));
    EXPECT_EQ(child<QLabel>(CTimesFrm::instance(), "HeadLbl")->text(), "What's New?");
    EXPECT_FALSE(child(CTimesFrm::instance(), "DLDBtn")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
}

}  // namespace
}  // namespace zarv

// A user opens the system time window from the local clock, renames the local clock and
// sets the computer's clock by hand.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "timesync/syst_time_frm.h"

namespace zarv {
namespace {

TEST(SystemTimeFlow, DoubleClickTheLocalClockRenameItAndSetTheTime) {
    TempFolder folder;
    AppSettings stored;
    stored.hasRunBefore = kTrue;
    stored.windowWidth = 7625;
    stored.windowHeight = 2290;
    stored.clocks[kClockA].caption = "HOME";
    ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
    FakePlatform fake;
    fake.time.set({2026, 12, 15, 10, 20, 30});
    Application app(folder.path() + "/", fake.platform());
    app.start();
    ZarvFrm& clocks = app.window();
    EXPECT_EQ(clocks.control<QLabel>("LocCap")->text(), "HOME");

    QTest::mouseDClick(clocks.control("LC"), Qt::LeftButton, {}, QPoint(20, 20));
    SystTimeFrm* w = SystTimeFrm::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* caption = w->findChild<QLineEdit*>("Text2");
    EXPECT_EQ(caption->text(), "HOME");
    caption->selectAll();
    QTest::keyClicks(caption, "BERLIN");
    EXPECT_EQ(clocks.control<QLabel>("LocCap")->text(), "BERLIN");

    auto* entry = w->findChild<QLineEdit*>("Text1");
    EXPECT_EQ(entry->text(), "10:20:30");
    QTest::mouseClick(entry, Qt::LeftButton);
    entry->selectAll();
    QTest::keyClicks(entry, "23:59:30");
    QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(SystTimeFrm::instance(), nullptr);
    ASSERT_EQ(fake.clock.timesSet.size(), 1u);
    EXPECT_TRUE(fake.clock.datesSet.empty());

    // The clocks follow the computer's clock at the next tick; the date stays.
    clocks.tick();
    EXPECT_EQ(clocks.control<QLabel>("LocTime")->text(), "23:59");
    EXPECT_EQ(fake.time.time.day, 15);

    // The new caption is what the program stores when it ends.
    EXPECT_TRUE(clocks.close());
    AppSettings saved;
    ASSERT_EQ(loadSettingsFile(folder.file("zarv.ini"), saved), LoadResult::Loaded);
    EXPECT_EQ(saved.clocks[kClockA].caption, "BERLIN");
}

}  // namespace
}  // namespace zarv

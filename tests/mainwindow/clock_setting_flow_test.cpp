// A user points clock 4 at a zone: double-click, a click on the map, Apply, close.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "zones/map_places.h"
#include "zones/set_time_frm.h"

namespace zarv {
namespace {

TEST(ClockSettingFlow, DoubleClickClockFourClickIndiaApplyAndClose) {
    TempFolder folder;
    AppSettings stored;
    stored.hasRunBefore = kTrue;
    stored.windowWidth = 7625;
    stored.windowHeight = 2290;
    stored.clocks[kClockB] = {"", -1.0f, 0};  // local zone GMT+1
    stored.clocks[kClockD] = {"PARIS", 1.0f, 0};
    ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
    FakePlatform fake;
    fake.time.set({2026, 12, 15, 10, 20, 30});
    Application app(folder.path() + "/", fake.platform());
    app.start();
    ZarvFrm& clocks = app.window();
    EXPECT_EQ(clocks.control<QLabel>("DTime")->text(), "10:20");

    QTest::mouseDClick(clocks.control("DC"), Qt::LeftButton, {}, QPoint(20, 20));
    SetTimeFrm* w = SetTimeFrm::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLineEdit*>("LTxt")->text(), "PARIS");

    auto* scroll = w->findChild<QScrollBar*>("HScroll1");
    QWidget* map = w->findChild<QWidget*>("Map");
    const QPoint india = w->findChild<QWidget*>("Image49")->geometry().center();  // +5:30
    for (int i = 0; i < 60 && !map->parentWidget()->rect().contains(map->mapToParent(india)); ++i)
        QTest::keyClick(scroll, Qt::Key_Right);
    // India's land: the place under the pointer, in India's zone.
    const std::optional<MapPlace> place = mapPlaceAt(india.x() * 15, india.y() * 15);
    ASSERT_TRUE(place);
    ASSERT_STREQ(place->zone.zone, "Asia/Kolkata");
    QTest::mouseClick(map, Qt::LeftButton, {}, india);
    QTest::mouseClick(w->findChild<QPushButton*>("ApplyBtn"), Qt::LeftButton);
    EXPECT_TRUE(w->close());
    QApplication::processEvents();

    // Stored at once, before the program ends.
    std::ifstream in(folder.file("zarv.ini"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    AppSettings saved;
    decodeSettings(bytes, saved);
    EXPECT_EQ(saved.clocks[kClockD], (ClockSlot{place->caption, 5.5f, 0, "Asia/Kolkata"}));
    EXPECT_EQ(clocks.control<QLabel>("DCap")->text(), QString::fromUtf8(place->caption));

    // The next tick shows India's time: 09:20 GMT + 5:30.
    fake.time.set({2026, 12, 15, 10, 20, 31});
    clocks.tick();
    EXPECT_EQ(clocks.control<QLabel>("DTime")->text(), "14:50");
    EXPECT_EQ(app.run().faceRedraw, kRedrawNone);
}

}  // namespace
}  // namespace zarv

// The daylight map window and its palette, driven through their controls.
#include "daylight/sunlight_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "core/twips.h"
#include "daylight/mapbackpalette.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

class SunlightFrmTest : public ::testing::Test {
protected:
    SunlightFrmTest() {
        run.appFolder = folder.path() + "/";
        context.settings = &settings;
        context.run = &run;
        context.showHelp = [this](const std::string& key) { help.push_back(key); };
        context.alarmMessageVisible = [this] { return reminderUp; };
        fake.time.set({2026, 12, 15, 11, 20, 30});
        links.gmtDigitalTime = [this] { return gmt; };
        links.clockWindowPlace = [this] { return clockWindow; };
        links.closePopupMenu = [this] { ++menuCloses; };
    }
    ~SunlightFrmTest() override {
        if (SunlightFrm* w = SunlightFrm::instance())
            delete w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mapbackpalette")
                delete w;
    }

    SunlightFrm* open() {
        SunlightFrm* w = SunlightFrm::open(context, platform, links);
        QApplication::processEvents();
        return w;
    }
    MapBackPalette* palette() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mapbackpalette" && w->isVisible())
                return static_cast<MapBackPalette*>(w);
        return nullptr;
    }
    static QPoint pixelsOf(TwipsPoint p) { return {toPixels(p.left), toPixels(p.top)}; }
    static QPoint overlayAt(int leftTwips, int topTwips) {
        return {toPixels(leftTwips), toPixels(topTwips)};
    }
    int played(const std::string& file) const {
        int n = 0;
        for (const std::string& p : fake.sound.played)
            n += p == run.appFolder + file ? 1 : 0;
        return n;
    }
    // The colour the map shows at a sea point where it is day at 11 UTC: the Atlantic at
    // 30 W on the equator.
    QColor seaShown(SunlightFrm* w) {
        const QImage shot = w->mapPicture()->grab().toImage();
        const QPoint inside = w->mapPicture()->findChild<QWidget*>("Picture1Inside")->pos();
        return shot.pixelColor(inside + QPoint(70, 43));
    }

    TempFolder folder;
    AppSettings settings;
    RunState run;
    AppContext context;
    FakePlatform fake;
    Platform platform = fake.platform();
    SunlightLinks links;
    std::string gmt = "11:20";
    TwipsPoint clockWindow{1500, 600};
    std::vector<std::string> help;
    bool reminderUp = false;
    int menuCloses = 0;
};

TEST_F(SunlightFrmTest, FirstOpeningBesideTheClockWindowWithTheNightPlaced) {
    SunlightFrm* w = open();
    EXPECT_EQ(w->windowTitle(), "Daylight Map");
    EXPECT_EQ(w->pos(), pixelsOf({1500 + 2260, 600 + 330}));
    EXPECT_EQ(played("b.wav"), 1);
    EXPECT_EQ(fake.stacking.topmostCalls(w), 1);
    // 11 UTC in December.
    EXPECT_EQ(w->nightOverlay()->pos(), overlayAt(-1650, -5));
    EXPECT_TRUE(w->timer().isActive());
    EXPECT_EQ(w->timer().interval(), 1000);
    EXPECT_GE(menuCloses, 1);  // activation closes the pop-up menu
    EXPECT_EQ(seaShown(w), QColor(0, 0, 128));
}

TEST_F(SunlightFrmTest, StoredPlacesOnAndOffTheScreen) {
    struct Case {
        const char* name;
        TwipsPoint stored, opens;
    };
    const Case cases[] = {
        {"left -150 is off screen", {-150, 2000}, {1500 + 2260, 600 + 300}},
        {"left -100 is kept", {-100, 2000}, {-100, 2000}},
        {"an ordinary place is kept", {4500, 3000}, {4500, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.daylightMapLeft = c.stored.left;
        settings.daylightMapTop = c.stored.top;
        SunlightFrm* w = open();
        EXPECT_EQ(w->pos(), pixelsOf(c.opens));
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(SunlightFrm::instance(), nullptr);
    }
}

TEST_F(SunlightFrmTest, NotTopmostWhileTheReminderIsUp) {
    reminderUp = true;
    SunlightFrm* w = open();
    EXPECT_EQ(fake.stacking.topmostCalls(w), 0);
}

TEST_F(SunlightFrmTest, SeasonFromTheLocalMonthOnActivation) {
    fake.time.set({2026, 6, 1, 9, 0, 0});
    SunlightFrm* w = open();
    EXPECT_EQ(w->nightOverlay()->y(), toPixels(-1025));
    fake.time.set({2026, 3, 1, 9, 0, 0});
    w->activated();
    EXPECT_EQ(w->nightOverlay()->y(), toPixels(-470));
}

TEST_F(SunlightFrmTest, TheNightMovesOnTheFifthTickAfterTheHourChanges) {
    gmt = "23:59";
    SunlightFrm* w = open();
    EXPECT_EQ(w->nightOverlay()->x(), toPixels(-3200));
    gmt = "00:00";
    for (int i = 1; i <= 4; ++i) {
        w->tick();
        EXPECT_EQ(w->nightOverlay()->x(), toPixels(-3200)) << "tick " << i;
    }
    w->tick();
    EXPECT_EQ(w->nightOverlay()->x(), toPixels(-130));
}

TEST_F(SunlightFrmTest, PressingTheNightRefreshesAtOnceAndTheRightButtonOpensThePalette) {
    gmt = "05:59";
    SunlightFrm* w = open();
    gmt = "06:00";
    w->tick();
    QTest::mousePress(w->nightOverlay(), Qt::LeftButton, {}, QPoint(150, 100));
    QTest::mouseRelease(w->nightOverlay(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(w->nightOverlay()->x(), toPixels(-990));
    EXPECT_EQ(palette(), nullptr);

    gmt = "07:00";
    w->tick();
    QTest::mousePress(w->nightOverlay(), Qt::RightButton, {}, QPoint(150, 100));
    QTest::mouseRelease(w->nightOverlay(), Qt::RightButton, {}, QPoint(150, 100));
    EXPECT_EQ(w->nightOverlay()->x(), toPixels(-1150));
    ASSERT_NE(palette(), nullptr);
}

TEST_F(SunlightFrmTest, ASwatchColoursTheSeaStoresTheColourAndClosesThePalette) {
    SunlightFrm* w = open();
    QTest::mouseDClick(w->findChild<QWidget*>("msglbl"), Qt::LeftButton, {}, QPoint(10, 5));
    MapBackPalette* p = palette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pos(), QPoint(w->x() + toPixels(500), w->y() + toPixels(300)));
    EXPECT_EQ(played("b.wav"), 2);
    QTest::mouseClick(p->swatch(8), Qt::LeftButton, {}, QPoint(5, 5));  // red
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(settings.daylightMapBackColour, 0x000000FF);
    EXPECT_EQ(seaShown(w), QColor(255, 0, 0));

    // Red on the next opening too.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(seaShown(open()), QColor(255, 0, 0));
}

TEST_F(SunlightFrmTest, ThePaletteClosesWithoutAChangeAndItsHelpAsksForTheTopic) {
    SunlightFrm* w = open();
    w->openPalette();
    MapBackPalette* p = palette();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->findChild<QWidget*>("Label1"), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr);

    w->openPalette();
    QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(2, 46));  // its own background
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(settings.daylightMapBackColour, 0);

    w->openPalette();
    QTest::mouseClick(palette()->findChild<QWidget*>("HelpImg"), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(help, std::vector<std::string>{"Daylight Map"});
    EXPECT_EQ(palette(), nullptr);
}

TEST_F(SunlightFrmTest, ClosingKeepsThePlaceAndClosesThePalette) {
    SunlightFrm* w = open();
    w->openPalette();
    w->move(300, 200);
    // Kept while it is open too: the program ends without closing it.
    EXPECT_EQ(settings.daylightMapLeft, toTwips(300));
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(settings.daylightMapLeft, toTwips(300));
    EXPECT_EQ(settings.daylightMapTop, toTwips(200));
    EXPECT_EQ(open()->pos(), QPoint(300, 200));
}

TEST_F(SunlightFrmTest, MovingThePointerOverTheMapClosesThePopupMenu) {
    SunlightFrm* w = open();
    const int before = menuCloses;
    QTest::mouseMove(w->nightOverlay(), QPoint(120, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), QPointF(120, 60), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->nightOverlay(), &move);
    EXPECT_GT(menuCloses, before);
}

}  // namespace
}  // namespace zarv

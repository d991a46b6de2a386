// The daylight map window and its palette, driven through their controls, and rendered
// at four UTC hours in March, June and December to check what a user sees. With
// ZARV_SCREENSHOT_DIR set, those pictures are also saved there.
#include "daylight/sunlight_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "core/twips.h"
#include "daylight/mapbackpalette.h"
#include "forms/controls.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/utc_time.h"

namespace zarv {
namespace {

// Each test gets fresh fakes, settings and folder, and reaches the window through open() or
// openAt(). TestContext supplies the run state, context and settings; this class adds the clock
// window's place, the reminder flag and counters that the callbacks read or bump.
class SunlightFrmTest : public ::testing::Test, public TestContext {
protected:
    SunlightFrmTest() {
        run.appFolder = folder.path() + "/";
        // The callbacks read the fixture's fields when they are called, so a test can set
        // reminderUp or move clockWindow after construction, as long as it does so before the code
        // under test asks.
        context.showHelp = [this](const std::string& key) { help.push_back(key); };
        context.alarmMessageVisible = [this] { return reminderUp; };
        // The broken-down time and the UTC seconds name the same instant, which makes local time
        // equal UTC. Change both together, or the two clocks disagree.
        fake.time.set({2026, 12, 15, 11, 20, 30});
        fake.zones.now = utcSeconds(2026, 12, 15, 11, 20, 30);
        links.clockWindowPlace = [this] { return clockWindow; };
        links.closePopupMenu = [this] { ++menuCloses; };
    }
    ~SunlightFrmTest() override {
        // Windows left open by a test go here because they hold on to context, platform and links,
        // and this body runs before those members are destroyed. The palette is looked up after
        // the map is deleted, so one that went with the map is not deleted twice.
        if (SunlightFrm* w = SunlightFrm::instance())
            delete w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mapbackpalette")
                delete w;
    }

    SunlightFrm* open() {
        SunlightFrm* w = SunlightFrm::open(context, platform, links);
        // Runs the queued show and activation events, so the window is in its settled state when
        // the test gets it. The pointer is good until the window closes; after that, open again.
        QApplication::processEvents();
        return w;
    }
    // The window at half past `utcHour` on the 15th of `month`, local time = UTC.
    SunlightFrm* openAt(int month, int utcHour) {
        fake.time.set({2026, month, 15, utcHour, 30, 0});
        fake.zones.now = utcSeconds(2026, month, 15, utcHour, 30);
        return open();
    }
    // The night the overlay shows.
    static QImage nightShown(SunlightFrm* w) {
        // The cast relies on the overlay being a PictureControl. Converting to one fixed format
        // matters because QImage equality also requires equal formats, not just equal pixels.
        return static_cast<forms::PictureControl*>(w->nightOverlay())
            ->picture()
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    static QImage shot(QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        if (const char* dir = std::getenv("ZARV_SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        return image;
    }
    // The window's pixel over a place (the map shows 147 W to 178 E, 72.5 N to 72.5 S at
    // 0.6 pixels a degree).
    static QColor over(SunlightFrm* w, const QImage& image, double lon, double lat) {
        const QWidget* inside = w->mapPicture()->findChild<QWidget*>("Picture1Inside");
        // Measures from the map's top left corner and drops the fraction: 160 E, 10 N gives x =
        // 307 * 0.6 = 184.2, so 184, and y = 62.5 * 0.6 = 37.5, so 37.
        const QPoint p(static_cast<int>((lon + 147.0) * 0.6), static_cast<int>((72.5 - lat) * 0.6));
        // The point belongs to the inner picture, so it is first mapped to the window, then scaled
        // because a grabbed image counts device pixels.
        return image.pixelColor(inside->mapTo(w, p) * image.devicePixelRatio());
    }
    static MapBackPalette* palette() {
        // A palette that is hidden but not yet deleted counts as closed, so nullptr means that the
        // user sees none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mapbackpalette" && w->isVisible())
                return static_cast<MapBackPalette*>(w);
        return nullptr;
    }
    static QPoint pixelsOf(TwipsPoint p) { return {toPixels(p.left), toPixels(p.top)}; }
    int played(const std::string& file) const {
        int n = 0;
        // Compares whole paths, so a sound played from another folder is not counted.
        for (const std::string& p : fake.sound.played)
            n += p == run.appFolder + file ? 1 : 0;
        return n;
    }
    // The colour the map shows at a sea point where it is day at 11 UTC: the Atlantic at
    // 30 W on the equator.
    QColor seaShown(SunlightFrm* w) {
        const QImage shot = w->mapPicture()->grab().toImage();
        const QPoint inside = w->mapPicture()->findChild<QWidget*>("Picture1Inside")->pos();
        // 30 W on the equator is x = 117 * 0.6 = 70.2 and y = 72.5 * 0.6 = 43.5, cut to 70 and 43.
        // The grab starts at the outer picture's corner, hence the inner widget's offset.
        return shot.pixelColor(inside + QPoint(70, 43));
    }

    TempFolder folder;
    // Must stay above platform, whose initialiser calls fake.platform(); members are initialised
    // in the order they are declared.
    FakePlatform fake;
    Platform platform = fake.platform();
    SunlightLinks links;
    TwipsPoint clockWindow{1500, 600};
    std::vector<std::string> help;
    bool reminderUp = false;
    int menuCloses = 0;
};

TEST_F(SunlightFrmTest, FirstOpeningBesideTheClockWindowWithTheNightPlaced) {
    SunlightFrm* w = open();
    EXPECT_EQ(w->windowTitle(), "Daylight Map");
    // Nothing is stored, so the first-run offset applies: 2260 twips right and 330 down from the
    // clock window, giving 3760, 930.
    EXPECT_EQ(w->pos(), pixelsOf({1500 + 2260, 600 + 330}));
    EXPECT_EQ(played("b.wav"), 1);
    EXPECT_EQ(fake.stacking.topmostCalls(w), 1);
    // The night over the whole map, for the time now.
    EXPECT_EQ(w->nightOverlay()->geometry(), QRect(0, 0, 195, 87));
    EXPECT_EQ(w->logic().placedFor(), fake.zones.now);
    EXPECT_EQ(nightShown(w), nightImage(w->logic().view().night));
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
    // Left may go 100 twips past the edge. The rejected place falls back to 300 twips below the
    // clock window's top, not the 330 of a first run.
    const Case cases[] = {
        {"left -150 is off screen", {-150, 2000}, {1500 + 2260, 600 + 300}},
        {"left -100 is kept", {-100, 2000}, {-100, 2000}},
        {"an ordinary place is kept", {4500, 3000}, {4500, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again on each pass, because closing the window in the previous pass stored its own
        // place.
        settings.daylightMapLeft = c.stored.left;
        settings.daylightMapTop = c.stored.top;
        SunlightFrm* w = open();
        EXPECT_EQ(w->pos(), pixelsOf(c.opens));
        w->close();
        QApplication::processEvents();
        // The old window has to be gone before the next pass, so that open() loads the new stored
        // place.
        EXPECT_EQ(SunlightFrm::instance(), nullptr);
    }
}

TEST_F(SunlightFrmTest, NotTopmostWhileTheReminderIsUp) {
    reminderUp = true;
    SunlightFrm* w = open();
    EXPECT_EQ(fake.stacking.topmostCalls(w), 0);
}

TEST_F(SunlightFrmTest, ActivationPlacesTheNightForTheTimeThen) {
    SunlightFrm* w = open();
    const QImage before = nightShown(w);
    // Six hours turn the Earth 90 degrees, or 54 map pixels, so the two pictures cannot match by
    // rounding.
    fake.zones.now += 6 * 3600;
    w->activated();
    EXPECT_EQ(w->logic().placedFor(), fake.zones.now);
    EXPECT_NE(nightShown(w), before);
}

TEST_F(SunlightFrmTest, TheNightMovesOnTheFifthTick) {
    SunlightFrm* w = open();
    const QImage before = nightShown(w);
    // Half an hour is 7.5 degrees, or 4.5 pixels, enough to show once the night is redrawn.
    fake.zones.now += 1800;
    for (int i = 1; i <= 4; ++i) {
        // Ticks are called by hand and no events run in this loop, so the window's own one-second
        // timer cannot add a tick and upset the count.
        w->tick();
        EXPECT_EQ(nightShown(w), before) << "tick " << i;
    }
    w->tick();
    EXPECT_NE(nightShown(w), before);
    EXPECT_EQ(nightShown(w), nightImage(w->logic().view().night));
}

TEST_F(SunlightFrmTest, PressingTheNightRefreshesAtOnceAndTheRightButtonOpensThePalette) {
    SunlightFrm* w = open();
    fake.zones.now += 3600;
    // One tick is short of the fifth, so the time is not read here and the refresh checked below
    // must come from the press.
    w->tick();
    QTest::mousePress(w->nightOverlay(), Qt::LeftButton, {}, QPoint(150, 60));
    QTest::mouseRelease(w->nightOverlay(), Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(w->logic().placedFor(), fake.zones.now);
    EXPECT_EQ(nightShown(w), nightImage(w->logic().view().night));
    EXPECT_EQ(palette(), nullptr);

    fake.zones.now += 3600;
    w->tick();
    // The right button does both jobs: it refreshes the night as the left one does, and opens the
    // palette.
    QTest::mousePress(w->nightOverlay(), Qt::RightButton, {}, QPoint(150, 60));
    QTest::mouseRelease(w->nightOverlay(), Qt::RightButton, {}, QPoint(150, 60));
    EXPECT_EQ(w->logic().placedFor(), fake.zones.now);
    ASSERT_NE(palette(), nullptr);
}

TEST_F(SunlightFrmTest, ASwatchColoursTheSeaStoresTheColourAndClosesThePalette) {
    SunlightFrm* w = open();
    QTest::mouseDClick(w->findChild<QWidget*>("msglbl"), Qt::LeftButton, {}, QPoint(10, 5));
    MapBackPalette* p = palette();
    ASSERT_NE(p, nullptr);
    // The offset of 500 by 300 twips is converted on its own and added to the map's pixel
    // position.
    EXPECT_EQ(p->pos(), QPoint(w->x() + toPixels(500), w->y() + toPixels(300)));
    // One sound from opening the map and one from opening the palette.
    EXPECT_EQ(played("b.wav"), 2);
    QTest::mouseClick(p->swatch(8), Qt::LeftButton, {}, QPoint(5, 5));  // red
    QApplication::processEvents();
    EXPECT_EQ(palette(), nullptr);
    // Colours are stored as 0x00BBGGRR, so red sits in the lowest byte.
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
    // Zero means no colour was chosen; the map then falls back to navy.
    EXPECT_EQ(settings.daylightMapBackColour, 0);

    w->openPalette();
    QTest::mouseClick(palette()->findChild<QWidget*>("HelpImg"), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(help, std::vector<std::string>{"Daylight Map"});
    EXPECT_EQ(palette(), nullptr);
}

TEST_F(SunlightFrmTest, ThePaletteFollowsTheMapAndStaysWhollyOnTheScreen) {
    SunlightFrm* w = open();
    MapBackPalette* p = w->openPalette();
    ASSERT_NE(p, nullptr);
    w->move(300, 200);
    // Checked straight after the move, without running the event loop: the palette follows as part
    // of the move itself.
    EXPECT_EQ(p->pos(), QPoint(300 + toPixels(500), 200 + toPixels(300)));
    // Moved so far right that the palette would hang over the screen's edge.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The palette would start 33 pixels to the right of the map's left edge, leaving about 7
    // pixels on the screen, so it has to be pushed back.
    w->move(screen.right() - 40, 100);
    // QRect::right() is the last column inside, so the edge is one further: a screen 1280 wide
    // from 0 has right() 1279. Across, the palette is held in; down, it keeps its usual offset.
    EXPECT_EQ(p->x(), screen.right() + 1 - p->width());
    EXPECT_EQ(p->y(), 100 + toPixels(300));
    EXPECT_TRUE(screen.contains(p->geometry()));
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
    // Taken after opening, since activation has already closed the menu at least once.
    const int before = menuCloses;
    QTest::mouseMove(w->nightOverlay(), QPoint(120, 60));
    // A move with no button held is also sent directly to the overlay, so the result does not hang
    // on how the platform delivers the simulated pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), QPointF(120, 60), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->nightOverlay(), &move);
    EXPECT_GT(menuCloses, before);
}

TEST_F(SunlightFrmTest, DayAndNightAtFourHoursInThreeSeasons) {
    const QColor sea(0, 0, 128), night(0, 0, 0);
    struct Case {
        int month, hour;
        const char* name;
        double dayLon, dayLat;      // open sea by day
        double nightLon, nightLat;  // open sea by night
    };
    // Solar time is roughly UTC plus longitude / 15. At 12:30 UTC, 30 W has 10:30 and 160 E has
    // 23:10. The points lie within 20 degrees of the equator and far from sunrise and sunset, so
    // the same pairs hold in all three months.
    const Case cases[] = {
        {3, 0, "Mar-00", 170, 20, -30, 0},   {3, 6, "Mar-06", 70, -10, -120, 0},
        {3, 12, "Mar-12", -30, 0, 160, 10},  {3, 18, "Mar-18", -120, 0, 70, -10},
        {6, 0, "Jun-00", 170, 20, -30, 0},   {6, 6, "Jun-06", 70, -10, -120, 0},
        {6, 12, "Jun-12", -30, 0, 160, 10},  {6, 18, "Jun-18", -120, 0, 70, -10},
        {12, 0, "Dec-00", 170, 20, -30, 0},  {12, 6, "Dec-06", 70, -10, -120, 0},
        {12, 12, "Dec-12", -30, 0, 160, 10}, {12, 18, "Dec-18", -120, 0, 70, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SunlightFrm* w = openAt(c.month, c.hour);
        const QImage image = shot(w, QStringLiteral("daylight-%1").arg(c.name));
        EXPECT_EQ(over(w, image, c.dayLon, c.dayLat), sea);
        EXPECT_EQ(over(w, image, c.nightLon, c.nightLat), night);
        // Closed on each pass so that the next openAt() builds a window for its own time.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(SunlightFrmTest, TheArrowsShowUnderTheMap) {
    SunlightFrm* w = openAt(12, 12);
    const QImage image = shot(w, "daylight-window");
    const QWidget* label = w->findChild<QWidget*>("msglbl");
    // Pixels near the label's colour (the button shadow, shaded to read on the window),
    // well apart from the window's background.
    const int ink = qGray(label->palette().color(QPalette::WindowText).rgb());
    const int paper = qGray(w->palette().color(QPalette::Window).rgb());
    // Without this gap in grey, the tolerance of 8 used below could count plain background as ink.
    ASSERT_GT(std::abs(paper - ink), 40);
    int inked = 0;
    // Starts on the first row under the map, as bottom() is still a row of the map.
    for (int y = w->mapPicture()->geometry().bottom() + 1; y < w->height(); ++y) {
        for (int x = label->x(); x < label->x() + label->width(); ++x) {
            const int grey = qGray(image.pixel(QPoint(x, y) * image.devicePixelRatio()));
            inked += std::abs(grey - ink) < 8 ? 1 : 0;
        }
    }
    // Four arrows, each at least two strokes of two pixels below the map's edge.
    EXPECT_GE(inked, 16);
}

TEST_F(SunlightFrmTest, ThePaletteShowsItsTenColours) {
    SunlightFrm* w = openAt(12, 12);
    MapBackPalette* p = w->openPalette();
    const QImage image = shot(p, "daylight-palette");
    for (int index = kFirstSwatch; index <= kLastSwatch; ++index) {
        SCOPED_TRACE(index);
        const QWidget* s = p->swatch(index);
        const QColor shown = image.pixelColor(s->geometry().center() * image.devicePixelRatio());
        const Colour c = swatchColour(index);
        // Unpacks red from the low byte upwards: 0x000080FF gives 255, 128, 0.
        EXPECT_EQ(shown, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
}

}  // namespace
}  // namespace zarv

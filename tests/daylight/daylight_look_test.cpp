// Renders the daylight map at four UTC hours in March, June and December, and the
// palette, and checks what a user would see: the sea by day, black by night, the label
// under the map. With ZARV_SCREENSHOT_DIR set, the pictures are also saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "daylight/mapbackpalette.h"
#include "daylight/sunlight_frm.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

class DaylightLookTest : public ::testing::Test {
protected:
    DaylightLookTest() {
        run.appFolder = folder.path() + "/";
        context.settings = &settings;
        context.run = &run;
        settings.daylightMapLeft = 3000;
        settings.daylightMapTop = 3000;
        links.gmtDigitalTime = [this] { return gmt; };
    }
    ~DaylightLookTest() override {
        if (MapBackPalette* p = palette())
            delete p;
        delete SunlightFrm::instance();
    }

    SunlightFrm* open(int month, int utcHour) {
        fakes.time.set({2026, month, 15, utcHour, 30, 0});
        gmt = QStringLiteral("%1:30").arg(utcHour, 2, 10, QLatin1Char('0')).toStdString();
        SunlightFrm* w = SunlightFrm::open(context, platform, links);
        w->activated();
        QApplication::processEvents();
        return w;
    }
    static MapBackPalette* palette() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mapbackpalette")
                return static_cast<MapBackPalette*>(w);
        return nullptr;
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
        const QPoint p(static_cast<int>((lon + 147.0) * 0.6), static_cast<int>((72.5 - lat) * 0.6));
        return image.pixelColor(inside->mapTo(w, p) * image.devicePixelRatio());
    }

    TempFolder folder;
    AppSettings settings;
    RunState run;
    AppContext context;
    FakePlatform fakes;
    Platform platform = fakes.platform();
    SunlightLinks links;
    std::string gmt;
};

TEST_F(DaylightLookTest, DayAndNightAtFourHoursInThreeSeasons) {
    const QColor sea(0, 0, 128), night(0, 0, 0);
    struct Case {
        int month, hour;
        const char* name;
        double dayLon, dayLat;      // open sea by day
        double nightLon, nightLat;  // open sea by night
    };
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
        SunlightFrm* w = open(c.month, c.hour);
        const QImage image = shot(w, QStringLiteral("daylight-%1").arg(c.name));
        EXPECT_EQ(over(w, image, c.dayLon, c.dayLat), sea);
        EXPECT_EQ(over(w, image, c.nightLon, c.nightLat), night);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(DaylightLookTest, TheArrowsShowUnderTheMap) {
    SunlightFrm* w = open(12, 12);
    const QImage image = shot(w, "daylight-window");
    const QWidget* label = w->findChild<QWidget*>("msglbl");
    // Pixels near the button-shadow colour, well apart from the window's background.
    const int ink = qGray(w->palette().color(QPalette::Dark).rgb());
    const int paper = qGray(w->palette().color(QPalette::Window).rgb());
    ASSERT_GT(std::abs(paper - ink), 40);
    int inked = 0;
    for (int y = w->mapPicture()->geometry().bottom() + 1; y < w->height(); ++y) {
        for (int x = label->x(); x < label->x() + label->width(); ++x) {
            const int grey = qGray(image.pixel(QPoint(x, y) * image.devicePixelRatio()));
            inked += std::abs(grey - ink) < 8 ? 1 : 0;
        }
    }
    // Four arrows, each at least two strokes of two pixels below the map's edge.
    EXPECT_GE(inked, 16);
}

TEST_F(DaylightLookTest, ThePaletteShowsItsTenColours) {
    SunlightFrm* w = open(12, 12);
    MapBackPalette* p = w->openPalette();
    const QImage image = shot(p, "daylight-palette");
    for (int index = kFirstSwatch; index <= kLastSwatch; ++index) {
        SCOPED_TRACE(index);
        const QWidget* s = p->swatch(index);
        const QColor shown = image.pixelColor(s->geometry().center() * image.devicePixelRatio());
        const Colour c = swatchColour(index);
        EXPECT_EQ(shown, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
}

}  // namespace
}  // namespace zarv

// The committed world map and night pictures, and the night they show when the tables
// place one over the other: day where the sun is up, night where it is down.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "core/twips.h"
#include "daylight/sunlight.h"

namespace zarv {
namespace {

constexpr int kMapW = 195, kMapH = 87;
constexpr int kNightW = 432, kNightH = 155;
constexpr int kPeriod = 216, kMirrorRow = 77;

QImage load(const char* name) {
    return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
}

bool black(const QImage& night, int x, int y) {
    return qAlpha(night.pixel(x, y)) != 0;
}

TEST(DaylightPictures, WorldMapIsLandInOneColourOverTransparentSea) {
    const QImage map = load(":/daylight/world_map.png");
    ASSERT_FALSE(map.isNull());
    EXPECT_EQ(map.width(), kMapW);
    EXPECT_EQ(map.height(), kMapH);
    int land = 0;
    for (int y = 0; y < kMapH; ++y) {
        for (int x = 0; x < kMapW; ++x) {
            const QRgb p = map.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
            ASSERT_EQ(p, qRgb(129, 90, 90)) << x << "," << y;
            ++land;
        }
    }
    // Roughly the Earth's share of land: neither an empty picture nor a filled one.
    EXPECT_GT(land, kMapW * kMapH / 4);
    EXPECT_LT(land, kMapW * kMapH / 2);
}

TEST(DaylightPictures, NightRepeatsEvery216PixelsAndMirrorsAboutRow77) {
    const QImage night = load(":/daylight/night.png");
    ASSERT_FALSE(night.isNull());
    EXPECT_EQ(night.width(), kNightW);
    EXPECT_EQ(night.height(), kNightH);
    for (int y = 0; y < kNightH; ++y) {
        for (int x = 0; x < kNightW; ++x) {
            const QRgb p = night.pixel(x, y);
            ASSERT_TRUE(qAlpha(p) == 0 || p == qRgb(0, 0, 0)) << x << "," << y;
            if (x + kPeriod < kNightW) {
                ASSERT_EQ(black(night, x, y), black(night, x + kPeriod, y)) << x << "," << y;
            }
            ASSERT_EQ(black(night, x, y), black(night, x, 2 * kMirrorRow - y)) << x << "," << y;
        }
    }
}

// Black pixels in one period of a row: the night with its twilight thinned by the dither.
int darkness(const QImage& night, int y) {
    int n = 0;
    for (int x = 0; x < kPeriod; ++x)
        n += black(night, x, y) ? 1 : 0;
    return n;
}

TEST(DaylightPictures, NightIsNarrowestAtRow77AndWidestAtTheEdges) {
    const QImage night = load(":/daylight/night.png");
    ASSERT_FALSE(night.isNull());
    const int middle = darkness(night, kMirrorRow);
    for (int y = 0; y < kNightH; ++y)
        EXPECT_GE(darkness(night, y), middle) << "row " << y;
    EXPECT_GT(darkness(night, 0), middle + 60);
    // A solid core: on the middle row the pixels around midnight are all black; and a
    // dithered twilight: somewhere a black pixel stands between two clear ones.
    int longestRun = 0, run = 0, scattered = 0;
    for (int x = 1; x + 1 < kNightW; ++x) {
        run = black(night, x, kMirrorRow) ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
        for (int y = 0; y < kNightH; ++y)
            if (black(night, x, y) && !black(night, x - 1, y) && !black(night, x + 1, y))
                ++scattered;
    }
    EXPECT_GT(longestRun, 60);
    EXPECT_GT(scattered, 200);
}

// The map's geometry: longitude 147 W at the left edge, 72.5 N at the top, 0.6 pixels a
// degree both ways.
int mapX(double lon) {
    return static_cast<int>(std::floor((lon + 147.0) * 0.6));
}
int mapY(double lat) {
    return static_cast<int>(std::floor((72.5 - lat) * 0.6));
}

// Black pixels of the night picture over the 3 x 3 map pixels around a place, with the
// picture placed for a month and a UTC hour as the window places it.
int darkAround(const QImage& night, int month, int hour, double lon, double lat) {
    const int left = toPixels(nightOverlayLeft(hour));
    const int top = toPixels(nightOverlayTop(month));
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = mapX(lon) + dx - left;
            const int y = mapY(lat) + dy - top;
            if (x >= 0 && x < kNightW && y >= 0 && y < kNightH && black(night, x, y))
                ++n;
        }
    }
    return n;
}

struct Place {
    const char* name;
    double lon, lat;
};
constexpr Place kLondon{"London", -0.1, 51.5}, kNewYork{"New York", -74.0, 40.7},
    kLosAngeles{"Los Angeles", -118.2, 34.0}, kTokyo{"Tokyo", 139.7, 35.7},
    kSydney{"Sydney", 151.2, -33.9}, kBeijing{"Beijing", 116.4, 39.9}, kDelhi{"Delhi", 77.2, 28.6},
    kMoscow{"Moscow", 37.6, 55.8}, kNairobi{"Nairobi", 36.8, -1.3},
    kSaoPaulo{"Sao Paulo", -46.6, -23.5}, kJohannesburg{"Johannesburg", 28.0, -26.2},
    kChicago{"Chicago", -87.6, 41.9}, kLagos{"Lagos", 3.4, 6.5};

TEST(DaylightPictures, DayWhereTheSunIsUpNightWhereItIsDown) {
    // From the sun's position: places where, through the whole hour on both the 1st and
    // the 28th of the month, the sun stays more than 8 degrees up (day) or more than 12
    // degrees down (night).
    struct Case {
        int month, hour;
        std::vector<Place> day, night;
    };
    const std::vector<Case> cases = {
        {3,
         0,
         {kLosAngeles, kTokyo, kSydney, kBeijing},
         {kLondon, kMoscow, kNairobi, kSaoPaulo, kJohannesburg, kLagos}},
        {3,
         6,
         {kTokyo, kSydney, kBeijing, kDelhi, kMoscow, kNairobi, kJohannesburg},
         {kNewYork, kLosAngeles, kSaoPaulo, kChicago}},
        {3,
         12,
         {kLondon, kMoscow, kNairobi, kSaoPaulo, kJohannesburg, kLagos},
         {kTokyo, kSydney, kBeijing}},
        {3,
         18,
         {kNewYork, kLosAngeles, kSaoPaulo, kChicago},
         {kTokyo, kBeijing, kDelhi, kMoscow, kNairobi, kJohannesburg}},
        {6,
         0,
         {kLosAngeles, kTokyo, kSydney, kBeijing},
         {kLondon, kNairobi, kSaoPaulo, kJohannesburg, kLagos}},
        {6,
         6,
         {kLondon, kTokyo, kBeijing, kDelhi, kMoscow, kNairobi, kJohannesburg},
         {kNewYork, kLosAngeles, kSaoPaulo, kChicago}},
        {6,
         12,
         {kLondon, kNewYork, kDelhi, kMoscow, kNairobi, kSaoPaulo, kJohannesburg, kChicago, kLagos},
         {kTokyo, kSydney}},
        {6,
         18,
         {kLondon, kNewYork, kLosAngeles, kSaoPaulo, kChicago},
         {kSydney, kBeijing, kDelhi, kNairobi, kJohannesburg}},
        {12,
         0,
         {kTokyo, kSydney},
         {kLondon, kNewYork, kMoscow, kNairobi, kSaoPaulo, kJohannesburg, kChicago, kLagos}},
        {12,
         6,
         {kSydney, kBeijing, kDelhi, kNairobi, kJohannesburg},
         {kNewYork, kLosAngeles, kSaoPaulo, kChicago}},
        {12,
         12,
         {kLondon, kNairobi, kSaoPaulo, kJohannesburg, kLagos},
         {kLosAngeles, kTokyo, kSydney, kBeijing}},
        {12,
         18,
         {kNewYork, kLosAngeles, kSaoPaulo, kChicago},
         {kLondon, kTokyo, kBeijing, kDelhi, kMoscow, kNairobi}},
    };
    const QImage night = load(":/daylight/night.png");
    ASSERT_FALSE(night.isNull());
    for (const Case& c : cases) {
        for (const Place& p : c.day) {
            SCOPED_TRACE(std::string(p.name) + " by day, month " + std::to_string(c.month) +
                         " at " + std::to_string(c.hour) + " UTC");
            EXPECT_EQ(darkAround(night, c.month, c.hour, p.lon, p.lat), 0);
        }
        for (const Place& p : c.night) {
            SCOPED_TRACE(std::string(p.name) + " by night, month " + std::to_string(c.month) +
                         " at " + std::to_string(c.hour) + " UTC");
            EXPECT_GE(darkAround(night, c.month, c.hour, p.lon, p.lat), 8);
        }
    }
}

// Black pixels in one period (all longitudes) of the night picture over a latitude of
// the map, the picture placed for a month.
int nightAt(const QImage& night, int month, double lat) {
    return darkness(night, mapY(lat) - toPixels(nightOverlayTop(month)));
}

TEST(DaylightPictures, TheWinterHemisphereHasTheLongerNight) {
    const QImage night = load(":/daylight/night.png");
    ASSERT_FALSE(night.isNull());
    for (double lat : {20.0, 45.0, 60.0}) {
        SCOPED_TRACE("latitude " + std::to_string(lat));
        EXPECT_GT(nightAt(night, 6, -lat), nightAt(night, 6, lat) + 10);
        EXPECT_GT(nightAt(night, 12, lat), nightAt(night, 12, -lat) + 10);
        // Near the equinoxes about even.
        EXPECT_NEAR(nightAt(night, 3, lat), nightAt(night, 3, -lat), 12);
        EXPECT_NEAR(nightAt(night, 9, lat), nightAt(night, 9, -lat), 12);
    }
}

TEST(DaylightPictures, TheNightCoversTheMapAtEveryHourAndMonth) {
    // Wherever the tables put it, the picture reaches past every edge of the map.
    for (int month = 1; month <= 12; ++month) {
        for (int hour = 0; hour < 24; ++hour) {
            const int left = toPixels(nightOverlayLeft(hour));
            const int top = toPixels(nightOverlayTop(month));
            EXPECT_LE(left, 0);
            EXPECT_GE(left + kNightW, kMapW);
            EXPECT_LE(top, 0);
            EXPECT_GE(top + kNightH, kMapH);
        }
    }
}

}  // namespace
}  // namespace zarv

// The committed map picture against the hotspot table: a user who sees a zone's colour
// inside a hotspot gets that zone's offset when pressing there.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <cstddef>
#include <map>
#include <set>

#include "well_known_places.h"
#include "zones/hotspots.h"

namespace zarv {
namespace {

struct LegendRow {
    float offset;
    int red, green, blue;
};
// The colour the picture gives each offset, written by the generator with the picture.
const LegendRow kLegend[] = {
#include "timezone_map_legend.inc"
};

// The 16 classic VGA colours.
const QRgb kVga[] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Land where a press gives nothing; no zone has this colour.
const QRgb kNotClickable = kVga[8];

QImage loadMap() {
    QImage image(QStringLiteral(":/zones/timezone_map.png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QRgb legendColour(float offset) {
    for (const LegendRow& row : kLegend) {
        if (row.offset == offset)
            return qRgb(row.red, row.green, row.blue);
    }
    ADD_FAILURE() << "no legend colour for offset " << offset;
    return qRgb(0, 0, 0);
}

TEST(TimezoneMapPicture, IsFourHundredBy181InTheSixteenColours) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull()) << "resource :/zones/timezone_map.png missing";
    EXPECT_EQ(image.width(), 400);   // 6000 twips at 15 twips per pixel
    EXPECT_EQ(image.height(), 181);  // 2715 twips
    const QSet<QRgb> vga(std::begin(kVga), std::end(kVga));
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixel(x, y) | 0xff000000u);
    EXPECT_LE(used.size(), 16);
    for (QRgb c : used)
        EXPECT_TRUE(vga.contains(c)) << std::hex << c;
}

TEST(TimezoneMapPicture, IsAWorldMapOnBlack) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) == 0)
                ++black;
    // Land (and labels) cover a third of the world's map or so; the sea is black.
    const double blackShare = black / (400.0 * 181.0);
    EXPECT_GT(blackShare, 0.45);
    EXPECT_LT(blackShare, 0.75);
    // Mid-Pacific open sea west of the Americas; central Africa is land.
    EXPECT_EQ(image.pixel(60, 175) & 0xffffffu, 0u);
    EXPECT_NE(image.pixel(200, 95) & 0xffffffu, 0u);
}

TEST(TimezoneMapPicture, LegendGivesEveryMapOffsetItsOwnColourApartFromItsNeighbours) {
    std::set<float> legendOffsets;
    for (const LegendRow& row : kLegend) {
        EXPECT_TRUE(legendOffsets.insert(row.offset).second) << row.offset;
        EXPECT_NE(qRgb(row.red, row.green, row.blue), kVga[0]) << "black is the sea";
        EXPECT_NE(qRgb(row.red, row.green, row.blue), kNotClickable)
            << "grey is land outside the zones";
    }
    std::set<float> hotspotOffsets;
    for (const MapHotspot& h : kMapHotspots)
        hotspotOffsets.insert(h.offsetHours);
    EXPECT_EQ(legendOffsets, hotspotOffsets);

    // Rectangles that overlap or touch belong to neighbouring zones: one colour for two
    // offsets there would hide the border.
    for (const MapHotspot& a : kMapHotspots) {
        for (const MapHotspot& b : kMapHotspots) {
            if (a.offsetHours == b.offsetHours)
                continue;
            const bool touch = a.left <= b.left + b.width && b.left <= a.left + a.width &&
                               a.top <= b.top + b.height && b.top <= a.top + a.height;
            if (!touch)
                continue;
            EXPECT_NE(legendColour(a.offsetHours), legendColour(b.offsetHours))
                << a.control << " and " << b.control;
        }
    }
}

TEST(TimezoneMapPicture, EveryHotspotShowsItsZoneColourWhereItTakesThePress) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    std::map<std::string, int> shown;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The window takes a press in pixel (x, y) at its top left corner in twips.
            const MapHotspot* h = hotspotAt(x * 15, y * 15);
            if (h == nullptr)
                continue;
            if ((image.pixel(x, y) | 0xff000000u) == legendColour(h->offsetHours))
                ++shown[h->control];
        }
    }
    for (const MapHotspot& h : kMapHotspots)
        EXPECT_GE(shown[h.control], 4) << h.control << " (" << h.offsetHours << " h)";
}

TEST(TimezoneMapPicture, LandOutsideEveryZoneIsGreyAndGreyIsNeverClickable) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    int greyOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            if (hotspotAt(x * 15, y * 15) == nullptr) {
                // Sea, or land that shows it gives nothing; never a zone's colour.
                EXPECT_TRUE(c == kVga[0] || c == kNotClickable)
                    << x << ", " << y << std::hex << " " << c;
                greyOutside += c == kNotClickable;
            } else {
                EXPECT_NE(c, kNotClickable) << x << ", " << y;
            }
        }
    }
    // Some real land lies outside the rectangles (the coast of Chile, for one).
    EXPECT_GT(greyOutside, 20);
}

TEST(TimezoneMapPicture, WellKnownPlacesAreDrawnInTheirOwnZone) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    for (const WellKnownPlace& place : kWellKnownPlaces) {
        ASSERT_TRUE(image.rect().contains(place.x, place.y)) << place.name;
        const MapHotspot* h = hotspotAt(place.x * 15, place.y * 15);
        ASSERT_NE(h, nullptr) << place.name;
        EXPECT_EQ(h->offsetHours, place.offsetHours) << place.name << " presses " << h->control;
        // The colour under the place is its zone's: what the user sees is what a press gives.
        EXPECT_EQ(image.pixel(place.x, place.y) | 0xff000000u, legendColour(place.offsetHours))
            << place.name;
    }
}

}  // namespace
}  // namespace zarv

// The committed map picture against what a press gives: the place under the pointer on
// land and on the islands' marks, the rectangles elsewhere. A user who sees a zone's
// colour, or a label, gets that offset when pressing there.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "well_known_places.h"
#include "zones/hotspots.h"
#include "zones/map_places.h"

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

struct LabelTag {
    int left, top, width, height;
    float offset;
};
// Where the picture's labels stand, written by the generator with the picture.
const LabelTag kLabels[] = {
#include "timezone_map_labels.inc"
};

struct MapPoint {
    const char* name;
    int x, y;
    const char* zone;
};
// Places of every zone, written by the generator of the map's click table.
const MapPoint kMapPoints[] = {
#include "map_places_points.inc"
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

// The offset a press on pixel (x, y) gives, as the window decides: the standard offset of
// the place under the pointer to the quarter hour, else the rectangle's; nullopt for none.
std::optional<float> pressOffsetAt(int x, int y) {
    if (const std::optional<MapPlace> place = mapPlaceAtPixel(x, y))
        return static_cast<float>(std::lround(place->zone.standardMinutes / 15.0) * 15) / 60.0f;
    if (const MapHotspot* h = hotspotAt(x * 15, y * 15))
        return h->offsetHours;
    return std::nullopt;
}

const LabelTag* labelAt(int x, int y) {
    for (const LabelTag& tag : kLabels) {
        if (x >= tag.left && x < tag.left + tag.width && y >= tag.top && y < tag.top + tag.height)
            return &tag;
    }
    return nullptr;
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
    // Every offset a press can give has a colour: the rectangles' and the places' own.
    std::set<float> pressOffsets;
    for (const MapHotspot& h : kMapHotspots)
        pressOffsets.insert(h.offsetHours);
    for (int y = 0; y < kMapPlacesHeight; ++y)
        for (int x = 0; x < kMapPlacesWidth; ++x)
            if (const std::optional<float> o = pressOffsetAt(x, y))
                pressOffsets.insert(*o);
    EXPECT_EQ(legendOffsets, pressOffsets);
    // The quarter- and half-hour zones and the Pacific's +13/+14 are among them.
    for (float o : {-9.5f, -3.5f, 5.75f, 6.5f, 8.75f, 10.5f, 12.75f, 13.0f, 14.0f})
        EXPECT_TRUE(legendOffsets.count(o)) << o;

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
    std::map<std::string, int> takes;
    std::map<std::string, int> shown;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The window takes a press in pixel (x, y) at its top left corner in twips.
            // Land there gives its place: it counts where the place keeps the rectangle's
            // offset.
            const MapHotspot* h = hotspotAt(x * 15, y * 15);
            if (h == nullptr || pressOffsetAt(x, y) != std::optional<float>(h->offsetHours))
                continue;
            ++takes[h->control];
            if ((image.pixel(x, y) | 0xff000000u) == legendColour(h->offsetHours))
                ++shown[h->control];
        }
    }
    for (const MapHotspot& h : kMapHotspots) {
        if (takes[h.control] >= 4) {
            EXPECT_GE(shown[h.control], 4) << h.control << " (" << h.offsetHours << " h)";
        }
    }
}

TEST(TimezoneMapPicture, EveryPixelOutsideTheLabelsShowsWhatAPressThereGives) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (labelAt(x, y))
                continue;  // a label's text; its tag is checked on its own
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            const std::optional<float> press = pressOffsetAt(x, y);
            if (mapPlaceAtPixel(x, y)) {
                // Land and the islands' marks are drawn, in their zone's colour.
                EXPECT_EQ(c, legendColour(*press)) << x << ", " << y << " gives " << *press;
            } else if (c == kNotClickable) {
                EXPECT_FALSE(press) << x << ", " << y << ": grey land gives nothing";
            } else if (c != kVga[0]) {
                ASSERT_TRUE(press) << x << ", " << y << " shows a colour but gives nothing";
                EXPECT_EQ(c, legendColour(*press)) << x << ", " << y << " gives " << *press;
            }
        }
    }
}

TEST(TimezoneMapPicture, EveryLabelStandsWhereAPressGivesTheOffsetItNames) {
    ASSERT_GT(std::size(kLabels), 30u);
    for (const LabelTag& tag : kLabels) {
        for (int y = tag.top; y < tag.top + tag.height; ++y)
            for (int x = tag.left; x < tag.left + tag.width; ++x)
                EXPECT_EQ(pressOffsetAt(x, y), std::optional<float>(tag.offset))
                    << "label " << tag.offset << " at " << x << ", " << y;
    }
}

TEST(TimezoneMapPicture, EveryLabelLiesWhereTheWindowShowsItWhole) {
    // Map's top is at -30 twips: the picture's first two rows are hidden.
    for (const LabelTag& tag : kLabels) {
        EXPECT_GE(tag.top, 2) << "label " << tag.offset << " at " << tag.left << ", " << tag.top;
        EXPECT_LE(tag.top + tag.height, 181) << "label " << tag.offset;
        EXPECT_GE(tag.left, 0) << "label " << tag.offset;
        EXPECT_LE(tag.left + tag.width, 400) << "label " << tag.offset;
    }
}

TEST(TimezoneMapPicture, NoLabelCrossesTheOutlineAroundTheHawaiianArea) {
    // The window draws a black rectangle (0, 930 twips, 495 x 465) over the picture: its
    // lines at pixel columns 0 and 32 and rows 62 and 92 would cut a label's text.
    for (const LabelTag& tag : kLabels) {
        const int right = tag.left + tag.width - 1;
        const int bottom = tag.top + tag.height - 1;
        const bool rows = bottom >= 62 && tag.top <= 92;
        const bool columns = right >= 0 && tag.left <= 32;
        const bool crossesColumn = rows && ((tag.left <= 0 && right >= 0) || (tag.left <= 32 && right >= 32));
        const bool crossesRow = columns && ((tag.top <= 62 && bottom >= 62) || (tag.top <= 92 && bottom >= 92));
        EXPECT_FALSE(crossesColumn || crossesRow)
            << "label " << tag.offset << " at " << tag.left << ", " << tag.top;
    }
}

TEST(TimezoneMapPicture, TheColourUnderAPlaceIsTheColourOfTheZoneAClickThereGives) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    // The places the click tests use, and where the old picture lied.
    struct Row {
        const char* name;
        int x, y;
        float offset;
    };
    std::vector<Row> rows = {
        {"Kiritimati", 11, 82, 14.0f},  {"Urumqi", 288, 38, 8.0f},
        {"Lhasa", 306, 69, 8.0f},       {"Nuku'alofa", 398, 109, 13.0f},
        {"Apia", 399, 100, 13.0f},      {"Chatham", 397, 154, 12.75f},
        {"Lord Howe", 384, 138, 10.5f}, {"St John's", 104, 28, -3.5f},
        {"Marquesas", 24, 91, -9.5f},   {"Yangon", 312, 84, 6.5f},
        {"Delhi", 290, 60, 5.5f},       {"Adelaide", 366, 147, 9.5f},
        {"Cape Town", 200, 145, 2.0f},  {"Caracas", 102, 83, -4.0f},
    };
    for (const MapPoint& p : kMapPoints)
        rows.push_back({p.name, p.x, p.y, *pressOffsetAt(p.x, p.y)});
    int looked = 0;
    for (const Row& row : rows) {
        const std::optional<float> press = pressOffsetAt(row.x, row.y);
        ASSERT_TRUE(press) << row.name;
        EXPECT_EQ(*press, row.offset) << row.name;
        if (const LabelTag* tag = labelAt(row.x, row.y)) {
            // Under a label: the label names the offset the click gives.
            EXPECT_EQ(tag->offset, *press) << row.name;
            continue;
        }
        EXPECT_EQ(image.pixel(row.x, row.y) | 0xff000000u, legendColour(*press))
            << row.name << " at " << row.x << ", " << row.y << " gives " << *press;
        ++looked;
    }
    EXPECT_GT(looked, 300);
}

TEST(TimezoneMapPicture, WellKnownPlacesAreDrawnInTheirOwnZone) {
    const QImage image = loadMap();
    ASSERT_FALSE(image.isNull());
    for (const WellKnownPlace& place : kWellKnownPlaces) {
        ASSERT_TRUE(image.rect().contains(place.x, place.y)) << place.name;
        const std::optional<float> press = pressOffsetAt(place.x, place.y);
        ASSERT_TRUE(press) << place.name;
        EXPECT_EQ(*press, place.offsetHours) << place.name;
        // The colour under the place is its zone's: what the user sees is what a press gives.
        if (!labelAt(place.x, place.y)) {
            EXPECT_EQ(image.pixel(place.x, place.y) | 0xff000000u, legendColour(place.offsetHours))
                << place.name;
        }
    }
}

}  // namespace
}  // namespace zarv

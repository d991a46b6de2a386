// The place lists and the map's places against the computer's own tz database, as the
// program sees it today: every name a list offers keeps that list's offset, and a map
// click never proposes a clock the daylight-saving watch would mark at once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/qt_zone_clock.h"
#include "support/test_context.h"
#include "zones/clock_settings.h"
#include "zones/dst_watch.h"
#include "zones/hotspots.h"
#include "zones/map_places.h"
#include "zones/place_zones.h"
#include "zones/places.h"

namespace zarv {
namespace {

// Names of no place: zone abbreviations nobody keeps.
const std::set<std::string> kNoPlace = {"YST/YDT", "MMT", "UST"};
// Names listed under another offset on purpose, as tools/place-zones/report.txt says.
const std::set<std::string> kListedApart = {"TONGA (set +1)"};

TEST(ZoneTruth, EveryListNameIsWatchedAndKeepsItsListsOffsetToday) {
    QtZoneClock zones;
    const std::int64_t now = zones.utcNow();
    int watched = 0;
    for (const PlaceGroup& g : placeGroups())
        for (const char* name : g.names) {
            SCOPED_TRACE(name);
            const std::string zone = zoneOfPlace(name);
            if (kNoPlace.count(name)) {
                EXPECT_EQ(zone, "");
                continue;
            }
            ASSERT_NE(zone, "") << "not watched";
            const std::optional<ZoneNow> z = zoneNow(zones, zone, now);
            ASSERT_TRUE(z) << zone << " is not in this computer's tz database";
            ++watched;
            if (kListedApart.count(name))
                continue;
            EXPECT_EQ(z->standardMinutes, static_cast<int>(g.offsetHours * 60)) << zone;
        }
    EXPECT_GT(watched, 480);
}

class MapClickTruth : public ::testing::Test, public TestContext {};

// Every hotspot, whatever the season: the caption offered names a place whose zone keeps
// the offset and summer hour the click puts into the boxes.
TEST_F(MapClickTruth, NoClickOffersAClockTheWatchMarks) {
    QtZoneClock zones;
    settings.clocks[kClockB] = {"GMT / UTC", 0, 0};
    const int localMinutes = computerZoneNow(zones, zones.utcNow()).offsetMinutes;
    settings.clocks[kClockB].gmtOffsetHours = static_cast<float>(-localMinutes) / 60.0f;
    std::set<float> offsets;
    for (const MapHotspot& h : kMapHotspots)
        offsets.insert(h.offsetHours);
    for (float offset : offsets) {
        SCOPED_TRACE(offset);
        settings.clocks[kClockD] = {"OLD", 0, 0};
        run.clockEdit.letter = "D";
        ClockSettings form(context, nullptr);
        form.setZoneClock(&zones);
        form.writeCaption("OLD");
        form.activate();
        form.MapClik(offset);
        EXPECT_NE(form.view().captionBox, "");
        EXPECT_EQ(form.view().zoneText.rfind("follows ", 0), 0u) << form.view().zoneText;
        EXPECT_EQ(form.view().mendOffer, "");
    }
}

struct MapPoint {
    const char* name;
    int x;  // pixel on the picture
    int y;
    const char* zone;  // the place's own zone
};
// Cities of a million people and more, the city of every zone the map shows, the half- and
// quarter-hour zones, China's west, the Pacific east of the date line, Arizona, Stockholm,
// Whitehorse, Easter Island...: their pixels and the zones they lie in.
constexpr MapPoint kMapPoints[] = {
#include "map_places_points.inc"
};

// A click on a place gives its own zone, its standard offset as the tz database keeps it
// today and its summer hour: the clock is right at once, and follows the place's zone.
TEST_F(MapClickTruth, ALandClickGivesThePlacesZoneAndStandardOffset) {
    ASSERT_GE(std::size(kMapPoints), 150u);
    QtZoneClock zones;
    const std::int64_t now = zones.utcNow();
    const int localMinutes = computerZoneNow(zones, now).offsetMinutes;
    settings.clocks[kClockB] = {"GMT / UTC", static_cast<float>(-localMinutes) / 60.0f, 0};
    for (const MapPoint& p : kMapPoints) {
        SCOPED_TRACE(p.name);
        const std::optional<MapPlace> place =
            mapPlaceAt(p.x * 15 + 7, p.y * 15 + 7);  // inside the pixel, in twips
        ASSERT_TRUE(place);
        EXPECT_STREQ(place->zone.zone, p.zone);
        const std::optional<ZoneNow> z = zoneNow(zones, p.zone, now);
        ASSERT_TRUE(z);

        settings.clocks[kClockD] = {"OLD", 0, 0};
        run.clockEdit.letter = "D";
        ClockSettings form(context, nullptr);
        form.setZoneClock(&zones);
        form.writeCaption("OLD");
        form.activate();
        form.mapPlaceClicked(place->zone.zone, place->caption, place->zone.standardMinutes);
        EXPECT_EQ(static_cast<int>(run.clockEdit.gmtOffsetHours * 60), z->standardMinutes);
        EXPECT_EQ(form.view().captionBox, place->caption);
        EXPECT_EQ(form.view().zoneText, std::string("follows ") + p.zone);
        EXPECT_EQ(form.view().mendOffer, "");
    }
}

// No pixel offers a caption that names another zone than the pixel's own.
TEST(MapPlaces, EveryCaptionNamesThePixelsZoneOrNone) {
    int land = 0;
    for (int y = 0; y < kMapPlacesHeight; ++y)
        for (int x = 0; x < kMapPlacesWidth; ++x) {
            const std::optional<MapPlace> place = mapPlaceAtPixel(x, y);
            if (!place)
                continue;
            ++land;
            const std::string named = zoneOfPlace(place->caption);
            EXPECT_TRUE(named.empty() || named == place->zone.zone)
                << x << ", " << y << ": " << place->caption << " is " << named << ", not "
                << place->zone.zone;
            const std::string caption(place->caption);
            EXPECT_FALSE(caption.empty());
            EXPECT_LE(caption.size(), 30u);
        }
    EXPECT_GT(land, 15000);
    // The sea and the rows below the picture give no place.
    EXPECT_FALSE(mapPlaceAtPixel(-1, 0));
    EXPECT_FALSE(mapPlaceAtPixel(0, kMapPlacesHeight));
    EXPECT_FALSE(mapPlaceAt(-15, 0));
}

}  // namespace
}  // namespace zarv

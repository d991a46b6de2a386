// The zone offsets from the system's tz database, at fixed instants of 2026.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/qt_zone_clock.h"
#include "zones/dst_watch.h"
#include "zones/place_zones.h"

namespace zarv {
namespace {

// Seconds since 1970 in UTC. The constants named after a change hold the first second of the new
// offset, so subtracting 1 gives the last second of the old one.
constexpr std::int64_t kJan15Noon = 1768478400;       // 2026-01-15 12:00 UTC
constexpr std::int64_t kLondonSpring = 1774746000;    // 2026-03-29 01:00 UTC
constexpr std::int64_t kSydneyAutumn = 1775318400;    // 2026-04-04 16:00 UTC
// Half an hour after Sydney's: both zones turn back at 03:00 daylight time, which is 16:00 UTC at
// +11:00 and 16:30 UTC at +10:30.
constexpr std::int64_t kAdelaideAutumn = 1775320200;  // 2026-04-04 16:30 UTC
constexpr std::int64_t kJun15Noon = 1781524800;       // 2026-06-15 12:00 UTC
constexpr std::int64_t kLondonAutumn = 1792890000;    // 2026-10-25 01:00 UTC

TEST(QtZoneClock, OffsetsAcrossTheChangesOf2026) {
    // Offsets are in seconds east of UTC. Where a zone changes, a pair of rows brackets the
    // instant: London gives 0 at 1774745999 and 3600 at 1774746000. Kathmandu, at 5 * 3600 + 2700
    // = 20700, covers an offset that is not a whole or half hour.
    const struct {
        const char* zone;
        std::int64_t at;
        int seconds;
    } rows[] = {
        {"Europe/London", kLondonSpring - 1, 0},
        {"Europe/London", kLondonSpring, 3600},
        {"Europe/London", kLondonAutumn - 1, 3600},
        {"Europe/London", kLondonAutumn, 0},
        {"Australia/Sydney", kJan15Noon, 11 * 3600},
        {"Australia/Sydney", kSydneyAutumn - 1, 11 * 3600},
        {"Australia/Sydney", kSydneyAutumn, 10 * 3600},
        {"Australia/Adelaide", kAdelaideAutumn - 1, 10 * 3600 + 1800},
        {"Australia/Adelaide", kAdelaideAutumn, 9 * 3600 + 1800},
        {"Asia/Tokyo", kJan15Noon, 9 * 3600},
        {"Asia/Tokyo", kJun15Noon, 9 * 3600},
        {"Asia/Kathmandu", kJun15Noon, 5 * 3600 + 2700},
    };
    const QtZoneClock zones;
    for (const auto& row : rows)
        EXPECT_EQ(zones.offsetAt(row.zone, row.at), std::optional<int>(row.seconds))
            << row.zone << " at " << row.at;
    // An unknown or empty name gives no value instead of 0, which would pass for a zone on UTC.
    EXPECT_EQ(zones.offsetAt("Atlantis/Capital", kJan15Noon), std::nullopt);
    EXPECT_EQ(zones.offsetAt("", kJan15Noon), std::nullopt);
}

// The next instant a zone's offset changes: the watch looks the zones up only then.
TEST(QtZoneClock, NextChangesOf2026) {
    const QtZoneClock zones;
    // The instant asked about is itself excluded. Asked at 1774746000, when London's spring change
    // happens, the answer is the autumn one; otherwise a caller that asks again at each change
    // would get the same instant for ever. Zones without a coming change and unknown names both
    // give no value.
    const struct {
        const char* zone;
        std::int64_t after;
        std::optional<std::int64_t> next;
    } rows[] = {
        {"Europe/London", 1768478400, 1774746000},        // 15 Jan -> 29 Mar 01:00 UTC
        {"Europe/London", 1774746000, 1792890000},        // at the change -> 25 Oct
        {"Australia/Lord_Howe", 1768478400, 1775314800},  // -> 4 Apr 15:00 UTC, half an hour
        {"Pacific/Chatham", 1768478400, 1775311200},      // -> 4 Apr 14:00 UTC
        {"Europe/Dublin", 1768478400, 1774746000},        // its "negative DST" moves too
        {"Asia/Tokyo", 1768478400, std::nullopt},         // keeps +9
        {"Asia/Kathmandu", 1768478400, std::nullopt},     // keeps +5:45
        {"Nowhere/Atlantis", 1768478400, std::nullopt},  {"", 1768478400, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(zones.nextChangeAfter(row.zone, row.after), row.next) << row.zone;
}

// Both numbers of a ZoneNow are minutes: the offset in force, then the standard offset without
// daylight saving. Sydney in January is 660 and 600, so an hour of daylight saving is running;
// Tokyo's two numbers are equal.
TEST(QtZoneClock, StandardOffsetAndDstOfRealZones) {
    const QtZoneClock zones;
    EXPECT_EQ(zoneNow(zones, "Europe/London", kJun15Noon), (ZoneNow{60, 0}));
    EXPECT_EQ(zoneNow(zones, "Europe/London", kJan15Noon), (ZoneNow{0, 0}));
    EXPECT_EQ(zoneNow(zones, "Australia/Sydney", kJan15Noon), (ZoneNow{660, 600}));
    EXPECT_EQ(zoneNow(zones, "Australia/Adelaide", kJan15Noon), (ZoneNow{630, 570}));
    EXPECT_EQ(zoneNow(zones, "Asia/Tokyo", kJun15Noon), (ZoneNow{540, 540}));
    // Dublin's winter is a negative DST in the tz source; here it is standard time.
    EXPECT_EQ(zoneNow(zones, "Europe/Dublin", kJan15Noon), (ZoneNow{0, 0}));
    EXPECT_EQ(zoneNow(zones, "Europe/Dublin", kJun15Noon), (ZoneNow{60, 0}));
}

TEST(QtZoneClock, EveryPlaceZoneIsKnownToTheSystem) {
    const QtZoneClock zones;
    // Addresses are listed so that the loop visits both tables without copying them. Only the
    // presence of an offset is checked, so a misspelt or missing zone fails with its place named.
    for (const auto* table : {&placeZones(), &cityZones()})
        for (const PlaceZone& p : *table)
            EXPECT_TRUE(zones.offsetAt(p.zone, kJun15Noon).has_value()) << p.name << " " << p.zone;
}

TEST(QtZoneClock, TheComputersOwnZoneIsTheLocalTimeItShows) {
    const char* old = std::getenv("TZ");
    // The text is copied now because setenv may overwrite or move what getenv returned. After
    // that, the old pointer only tells whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/London", 1);
    // The C library reads TZ again here; changing the environment alone may not reach its local
    // time functions.
    tzset();
    const QtZoneClock zones;
    EXPECT_EQ(zones.localOffsetAt(kLondonSpring - 1), 0);
    EXPECT_EQ(zones.localOffsetAt(kLondonSpring), 3600);
    EXPECT_EQ(computerZoneNow(zones, kJun15Noon), (ZoneNow{60, 0}));
    // The zone's name follows the computer's setting as it changes.
    EXPECT_EQ(zones.localZoneId(), "Europe/London");
    // The same clock object is asked before and after the change, so a zone remembered from its
    // construction would fail the next check.
    setenv("TZ", "Africa/Lagos", 1);
    tzset();
    EXPECT_EQ(zones.localZoneId(), "Africa/Lagos");
    EXPECT_EQ(zones.localOffsetAt(kJun15Noon), 3600);
    // The environment belongs to the whole process, so later tests would inherit Lagos. An unset
    // TZ is removed again instead of being set to empty text, which the C library takes as UTC and
    // not as the system's zone. A failed EXPECT doesn't leave the function, so this part is still
    // reached.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace zarv

// Clocks against their places' zones, with a fake time zone database of 2026's changes.
#include "zones/dst_watch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "support/fake_zone_clock.h"
#include "zones/place_zones.h"
#include "zones/places.h"

namespace zarv {
namespace {

// UTC instants of 2026, seconds since 1970.
constexpr std::int64_t kJan15Noon = 1768478400;       // 2026-01-15 12:00
// Falls inside the stretch when Casablanca is on GMT, which zones2026() runs from 15 February noon
// to 22 March noon, so the Ramadan row of the clock table is tested well away from either edge.
constexpr std::int64_t kFeb25Noon = 1772020800;       // 2026-02-25 12:00
constexpr std::int64_t kLondonSpring = 1774746000;    // 2026-03-29 01:00, clocks go 01:00 -> 02:00
constexpr std::int64_t kSydneyAutumn = 1775318400;    // 2026-04-04 16:00, 03:00 AEDT -> 02:00 AEST
constexpr std::int64_t kAdelaideAutumn = 1775320200;  // 2026-04-04 16:30, 03:00 ACDT -> 02:00 ACST
constexpr std::int64_t kLordHoweAutumn = 1775314800;  // 2026-04-04 15:00, 02:00 +11 -> 01:30 +10:30
constexpr std::int64_t kJun15Noon = 1781524800;       // 2026-06-15 12:00
constexpr std::int64_t kSydneySpring = 1791043200;    // 2026-10-03 16:00, 02:00 AEST -> 03:00 AEDT
// 02:00 ACST -> 03:00 ACDT: 02:00 less 9:30 is 16:30 UTC on the day before.
constexpr std::int64_t kAdelaideSpring = 1791045000;  // 2026-10-03 16:30
constexpr std::int64_t kLordHoweSpring = 1791041400;  // 2026-10-03 15:30, 02:00 +10:30 -> 02:30 +11
constexpr std::int64_t kLondonAutumn = 1792890000;    // 2026-10-25 01:00, clocks go 02:00 -> 01:00
constexpr std::int64_t kHour = 3600;

// The zones as the tz database has them in 2026, written out by hand.
FakeZoneClock zones2026() {
    // Each zone holds the offset in force before its first listed change, then pairs of a UTC
    // instant and the offset that holds from that second on. These offsets are in seconds, while
    // ZoneNow and gmtText count in minutes.
    FakeZoneClock z;
    z.zones["Europe/London"] = {0, {{kLondonSpring, 3600}, {kLondonAutumn, 0}}};
    // The southern zones start the year in summer time, so the first offset is the larger one:
    // 39600 s is +11, then 36000 s is +10 from April until October.
    z.zones["Australia/Sydney"] = {39600, {{kSydneyAutumn, 36000}, {kSydneySpring, 39600}}};
    z.zones["Australia/Adelaide"] = {37800, {{kAdelaideAutumn, 34200}, {kAdelaideSpring, 37800}}};
    // No changes at all: the case of a zone whose clock is right all year with one setting.
    z.zones["Asia/Tokyo"] = {32400, {}};
    // Lord Howe Island puts its clocks on by half an hour.
    z.zones["Australia/Lord_Howe"] = {39600, {{kLordHoweAutumn, 37800}, {kLordHoweSpring, 39600}}};
    // Paris shares London's two instants because both change at 01:00 UTC, so the London constants
    // serve for the +1 zone's tests too.
    z.zones["Europe/Paris"] = {3600, {{kLondonSpring, 7200}, {kLondonAutumn, 3600}}};
    // Morocco keeps GMT+1 but GMT during Ramadan (mid-February to late March in 2026).
    z.zones["Africa/Casablanca"] = {
        3600, {{kFeb25Noon - 10 * 24 * kHour, 0}, {kFeb25Noon + 25 * 24 * kHour, 3600}}};
    // Mongolia's two zones are an hour apart, +8 and +7. The MONGOLIA row below is set to +7 and
    // must be marked, which shows that the caption leads to this zone and not to Hovd.
    z.zones["Asia/Ulaanbaatar"] = {28800, {}};
    z.zones["Asia/Hovd"] = {25200, {}};
    return z;
}

// Looks captions up as a user may type them. Outer blanks and case play no part, accented letters
// included, yet the whole caption has to match: LONDON TOWN finds nothing although it begins with
// a known name.
TEST(PlaceZones, CaptionsFindTheirPlacesZoneWhateverTheirCase) {
    // An empty zone is the expected answer for a caption with no zone. The \xC3\x9C bytes spell a
    // capital U with diaeresis in UTF-8; the letters after them, R and M, are no hex digits, so
    // each escape ends where it should.
    const struct {
        const char* caption;
        const char* zone;
    } rows[] = {
        {"LONDON", "Europe/London"},
        {"London", "Europe/London"},
        {"  tokyo ", "Asia/Tokyo"},
        {"SYDNEY", "Australia/Sydney"},
        {"ADELAIDE", "Australia/Adelaide"},
        {"TEHRÃN", "Asia/Tehran"},
        {"tehrãn", "Asia/Tehran"},
        {"St.HELENA", "Atlantic/St_Helena"},
        {"GMT / BST", "Europe/London"},
        // China keeps one official time.
        {"URUMQI", "Asia/Shanghai"},
        // Canonical zone names, not their old aliases.
        {"YELLOWKNIFE", "America/Edmonton"},
        {"GODTHÅB", "America/Nuuk"},
        {"PANGNIRTUNG", "America/Iqaluit"},
        // Well-known cities that are no place list name.
        {"LOS ANGELES", "America/Los_Angeles"},
        {"San Francisco", "America/Los_Angeles"},
        {"DELHI", "Asia/Kolkata"},
        {"KATHMANDU", "Asia/Kathmandu"},
        {"CHATHAM", "Pacific/Chatham"},
        {"EUCLA", "Australia/Eucla"},
        {"São Paulo", "America/Sao_Paulo"},
        {"SAO PAULO", "America/Sao_Paulo"},
        {"KIEV", "Europe/Kyiv"},
        // Common spellings of places whose list name is spelled otherwise.
        {"KATMANDU", "Asia/Kathmandu"},
        {"ST. JOHN'S", "America/St_Johns"},
        {"MONTREAL", "America/Toronto"},
        {"CHILE", "America/Santiago"},
        {"MEXICO", "America/Mexico_City"},
        {"LORD HOWE IS.", "Australia/Lord_Howe"},
        {"Lord Howe Is", "Australia/Lord_Howe"},
        {"CHATHAM ISLANDS", "Pacific/Chatham"},
        {"\xC3\x9CR\xC3\x9CMQI", "Asia/Shanghai"},
        // Names that span zones follow the zone most of their people keep.
        {"ARIZONA", "America/Phoenix"},
        {"ALASKA", "America/Anchorage"},
        {"SPAIN", "Europe/Madrid"},
        {"N.S.W", "Australia/Sydney"},
        {"INDIANA", "America/Indiana/Indianapolis"},
        {"SAMOA", "Pacific/Apia"},
        // Names of no place stay unwatched.
        {"MMT", ""},
        {"UST", ""},
        // Namesakes of about the same size on other clocks: none.
        {"SAN JOSE", ""},
        {"VALENCIA", ""},
        // No place at all: none.
        {"WELCOME", ""},
        {"LONDON TOWN", ""},
        {"", ""},
    };
    // EXPECT rather than ASSERT, with the caption in the message, so one run lists every caption
    // that goes wrong.
    for (const auto& row : rows)
        EXPECT_EQ(zoneOfPlace(row.caption), row.zone) << row.caption;
}

// Ties the zone table to the shipped place lists: an entry with a misspelled name would never be
// reached from a listed place, and a name entered twice could carry two different zones.
TEST(PlaceZones, EveryEntryIsOneShippedPlaceName) {
    std::set<std::string> names;
    // Gathers the names of all groups into one set, so a name that stands in several groups counts
    // once in the size comparison at the end.
    for (const PlaceGroup& g : placeGroups())
        names.insert(g.names.begin(), g.names.end());
    std::set<std::string> seen;
    for (const PlaceZone& p : placeZones()) {
        EXPECT_TRUE(names.count(p.name)) << p.name;
        // insert().second is false when the name was already there, which is how a duplicate shows
        // up.
        EXPECT_TRUE(seen.insert(p.name).second) << p.name << " twice";
        // Demands the Area/City form, which rejects bare names such as UTC or Japan.
        EXPECT_NE(std::string(p.zone).find('/'), std::string::npos) << p.zone;
    }
    // Most names have a zone; the rest are regions across zones or no places.
    EXPECT_GT(placeZones().size(), 400u);
    // The entries are distinct and all come from the lists, so this fails only when every listed
    // name has been given a zone, the ones that deliberately have none included.
    EXPECT_LT(placeZones().size(), names.size());
}

// The zones of the system's tz data, and its links (old or other names of a zone).
struct TzNames {
    std::set<std::string> zones;
    std::set<std::string> links;
};
// Reads the compact text form of the tz database. A "Z" line has the zone's name as its second
// field; an "L" line has the target second and the link's own name third. If the file can't be
// opened, the loop never runs and both sets come back empty, which the caller must check.
TzNames systemTzNames() {
    TzNames names;
    std::ifstream in("/usr/share/zoneinfo/tzdata.zi");
    std::string line;
    while (std::getline(in, line)) {
        // Splits at blanks. A line with fewer than three fields leaves the remaining strings
        // empty, and rules and continuation lines match neither kind, so they are passed over.
        std::istringstream fields(line);
        std::string kind, a, b;
        fields >> kind >> a >> b;
        if (kind == "Z")
            names.zones.insert(a);
        // For a link it is the third field that counts: in "L America/Nuuk America/Godthab" the
        // old name is b, and a is the zone it now stands for.
        if (kind == "L")
            names.links.insert(b);
    }
    return names;
}

// Checks both tables against the tz data installed on the machine, so the result depends on that
// package as well as on the tables. A link name fails even though it stands for a real zone,
// because only "Z" names are accepted.
TEST(PlaceZones, EveryZoneIsACanonicalZoneOfTheSystemsTzData) {
    const TzNames tz = systemTzNames();
    // ASSERT ends the test here. With empty sets each table entry would fail in turn and bury the
    // real cause.
    ASSERT_GT(tz.zones.size(), 300u) << "tzdata is missing: run tools/deps.sh";
    // The old names the table once used are links there.
    for (const char* old : {"America/Godthab", "America/Pangnirtung", "America/Yellowknife"})
        EXPECT_TRUE(tz.links.count(old)) << old;
    // Walks the place table and the city table in one loop. Pointers keep the tables from being
    // copied, and the braces compile only as long as both functions return the same type.
    for (const auto* table : {&placeZones(), &cityZones()})
        for (const PlaceZone& p : *table)
            EXPECT_TRUE(tz.zones.count(p.zone)) << p.name << ": " << p.zone;
}

// Latin-1 characters in a UTF-8 text; 0 when it has others.
std::size_t latin1Length(const std::string& utf8) {
    // Counts characters, not bytes: a name with two accented capitals and four plain letters takes
    // 8 bytes but gives 6.
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i, ++n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // In UTF-8 the lead bytes C2 and C3 cover exactly U+0080 to U+00FF, the upper half of
            // Latin-1. Another lead byte means a character outside it, and the 0 returned then
            // fails the caller's lower bound.
            if (c != 0xC2 && c != 0xC3)
                return 0;
            // Steps over the second byte of the pair, so that the loop's own ++i lands on the next
            // character while n grows by one only.
            ++i;
        }
    }
    return n;
}

// Holds the city table to what can be typed: Latin-1 names of 1 to 15 characters. A city must not
// repeat a place list name either, so that no name has an entry in both tables, where the two
// could disagree.
TEST(PlaceZones, CitiesAreCaptionsTheCaptionBoxTakesAndNoPlaceListName) {
    std::set<std::string> places;
    for (const PlaceGroup& g : placeGroups())
        for (const char* name : g.names)
            places.insert(name);
    std::set<std::string> seen;
    for (const PlaceZone& c : cityZones()) {
        const std::size_t length = latin1Length(c.name);
        // A length of 0 stands both for an empty name and for one with characters outside Latin-1.
        EXPECT_GE(length, 1u) << c.name;
        EXPECT_LE(length, 15u) << c.name;
        EXPECT_FALSE(places.count(c.name)) << c.name;
        EXPECT_TRUE(seen.insert(c.name).second) << c.name << " twice";
    }
    // A floor on the table's size: with an empty table the loop above would check nothing and
    // pass.
    EXPECT_GT(cityZones().size(), 1000u);
}

// The argument is in minutes. Zero gives plain GMT, whole hours leave the minutes out, and the
// sign belongs to the whole figure: -210 is 3 h 30 min behind, where rounding the hours down would
// start the text with -4.
TEST(GmtText, WholeHalfAndQuarterHours) {
    EXPECT_EQ(gmtText(0), "GMT");
    EXPECT_EQ(gmtText(60), "GMT+1");
    EXPECT_EQ(gmtText(-300), "GMT-5");
    EXPECT_EQ(gmtText(-210), "GMT-3:30");
    EXPECT_EQ(gmtText(345), "GMT+5:45");
    EXPECT_EQ(gmtText(780), "GMT+13");
}

// One case for checkClock: a slot, the UTC instant to judge it at, and the expected answer. The
// slot's braces give caption, offset in hours and DST in hours.
struct Row {
    const char* name;
    int clock;
    ClockSlot slot;
    std::int64_t at;
    // True when the clock could be compared with a zone of its own. In the checkClock tables an
    // unchecked clock is also not stale; DstWatch can still mark such a clock, when the fault lies
    // with the GMT clock.
    bool checked;
    bool stale;
    ZoneSetting mend;  // what Put Right puts in the boxes, when stale
};

// Remembers the instants it was asked about.
class ProbeRecorder final : public ZoneClock {
public:
    // Mutable because the overridden questions are const. Both kinds of offset question go into
    // the same list, in the order asked and with repeats.
    mutable std::vector<std::int64_t> asked;
    // 0 is in none of the expected sets below, so a lookup that used the present time in place of
    // the instant it was given would show.
    std::int64_t utcNow() const override { return 0; }
    std::optional<int> offsetAt(const std::string&, std::int64_t utc) const override {
        asked.push_back(utc);
        return 0;
    }
    int localOffsetAt(std::int64_t utc) const override {
        asked.push_back(utc);
        return 0;
    }
    // Not recorded: the test is about the offsets asked for, not about the planning of the next
    // check.
    std::optional<std::int64_t> nextChangeAfter(const std::string&, std::int64_t) const override {
        return std::nullopt;
    }
};

// The standard offset has to come from fixed points of the year, as the offset at one instant
// can't tell summer from winter. The expectations further down fit the lower of the two: London
// has 0 in January and 60 in July, so 0; Sydney has 660 and 600, so 600.
TEST(ZoneNow, TheStandardOffsetIsDecidedOnTheFirstOfJanuaryAndJulyOfThatYear) {
    // The rows sit where finding the year goes wrong most easily: both sides of New Year, a leap
    // day, and a negative time. -43200 / 86400 truncates to day 0, which is 1970; only rounding
    // down gives day -1 and so 1969.
    const struct {
        const char* name;
        std::int64_t at;
        std::int64_t january;
        std::int64_t july;
    } rows[] = {
        {"the last second of 2026", 1798761599, 1767225600, 1782864000},
        {"the first second of 2027", 1798761600, 1798761600, 1814400000},
        {"29 February 2024", 1709208000, 1704067200, 1719792000},
        {"31 December 1969, before the epoch", -43200, -31536000, -15897600},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A set, since the order and number of questions don't matter. At the first second of 2027
        // the instant is itself 1 January, and the set holds two members instead of three.
        const std::set<std::int64_t> expected{row.at, row.january, row.july};
        ProbeRecorder zones;
        // The result is dropped on purpose: the recorder answers 0 throughout, and only the
        // instants asked about are judged.
        zoneNow(zones, "Europe/London", row.at);
        EXPECT_EQ(std::set<std::int64_t>(zones.asked.begin(), zones.asked.end()), expected);
        // Without this the instants of the call above would still be in the list and hide one that
        // computerZoneNow failed to ask about.
        zones.asked.clear();
        computerZoneNow(zones, row.at);
        EXPECT_EQ(std::set<std::int64_t>(zones.asked.begin(), zones.asked.end()), expected);
    }
}

// What counts is the sum of offset and DST, not how it is split: London as +1 with no DST is right
// in June. Most changes are tried one second before and at the very second, as the new offset
// already holds at that instant.
TEST(CheckClock, WarnsExactlyWhenTheStoredOffsetDisagreesWithThePlace) {
    // The mend follows from the zone's offset now and its standard offset. Adelaide in January is
    // on 630 minutes with a standard of 570, so it becomes +9.5 with one hour of DST. Casablanca
    // in Ramadan is on 0 with a standard of 60; the shift is not a positive one, so it becomes
    // offset 0 without DST.
    const Row rows[] = {
        {"London at GMT, a second before the spring change",
         kClockE,
         {"LONDON", 0, 0},
         kLondonSpring - 1,
         true,
         false,
         {}},
        {"London at GMT, at the spring change",
         kClockE,
         {"LONDON", 0, 0},
         kLondonSpring,
         true,
         true,
         {0, 1}},
        {"London at GMT with DST in summer",
         kClockE,
         {"LONDON", 0, 1},
         kJun15Noon,
         true,
         false,
         {}},
        {"London with DST, a second before the autumn change",
         kClockE,
         {"LONDON", 0, 1},
         kLondonAutumn - 1,
         true,
         false,
         {}},
        {"London with DST, at the autumn change",
         kClockE,
         {"LONDON", 0, 1},
         kLondonAutumn,
         true,
         true,
         {0, 0}},
        {"London as GMT+1 without DST in summer is right",
         kClockE,
         {"LONDON", 1, 0},
         kJun15Noon,
         true,
         false,
         {}},
        {"Sydney in its summer with DST", kClockC, {"SYDNEY", 10, 1}, kJan15Noon, true, false, {}},
        {"Sydney with DST, a second before April's change",
         kClockC,
         {"SYDNEY", 10, 1},
         kSydneyAutumn - 1,
         true,
         false,
         {}},
        {"Sydney with DST, at April's change",
         kClockC,
         {"SYDNEY", 10, 1},
         kSydneyAutumn,
         true,
         true,
         {10, 0}},
        {"Sydney without DST in June", kClockC, {"SYDNEY", 10, 0}, kJun15Noon, true, false, {}},
        {"Sydney without DST, at October's change",
         kClockC,
         {"SYDNEY", 10, 0},
         kSydneySpring,
         true,
         true,
         {10, 1}},
        {"Adelaide at +9:30 in June", kClockD, {"ADELAIDE", 9.5f, 0}, kJun15Noon, true, false, {}},
        {"Adelaide at +9:30 without DST in January",
         kClockD,
         {"ADELAIDE", 9.5f, 0},
         kJan15Noon,
         true,
         true,
         {9.5f, 1}},
        {"Adelaide at +9:30 with DST, a second before April's change",
         kClockD,
         {"ADELAIDE", 9.5f, 1},
         kAdelaideAutumn - 1,
         true,
         false,
         {}},
        {"Adelaide at +9:30 with DST, at April's change",
         kClockD,
         {"ADELAIDE", 9.5f, 1},
         kAdelaideAutumn,
         true,
         true,
         {9.5f, 0}},
        {"Adelaide stored as +9 is half an hour off",
         kClockD,
         {"ADELAIDE", 9, 0},
         kJun15Noon,
         true,
         true,
         {9.5f, 0}},
        {"Tokyo in January", kClockF, {"TOKYO", 9, 0}, kJan15Noon, true, false, {}},
        {"Tokyo in June", kClockF, {"TOKYO", 9, 0}, kJun15Noon, true, false, {}},
        {"Tokyo with a DST hour it does not keep",
         kClockF,
         {"TOKYO", 9, 1},
         kJun15Noon,
         true,
         true,
         {9, 0}},
        {"A caption written in another case",
         kClockG,
         {"tokyo", 8, 0},
         kJun15Noon,
         true,
         true,
         {9, 0}},
        {"Lord Howe without its half-hour DST in January",
         kClockG,
         {"LORD HOWE Is", 10.5f, 0},
         kJan15Noon,
         true,
         true,
         {10.5f, 0, 30}},
        {"Morocco's Ramadan GMT is not a DST of -1",
         kClockG,
         {"CASABLANCA", 1, 0},
         kFeb25Noon,
         true,
         true,
         {0, 0}},
        {"A caption that is no place is left alone",
         kClockC,
         {"MY OFFICE", 3, 0},
         kJun15Noon,
         false,
         false,
         {}},
        {"A country across several zones follows the zone most of its people keep",
         kClockC,
         {"MONGOLIA", 7, 0},
         kJun15Noon,
         true,
         true,
         {8, 0}},
        {"The local clock is never checked",
         kClockA,
         {"LONDON", 0, 0},
         kJun15Noon,
         false,
         false,
         {}},
    };
    // One database serves all rows: the instant is handed to checkClock with each row, so its
    // "now" never has to be set.
    const FakeZoneClock zones = zones2026();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ClockCheck c = checkClock(row.clock, row.slot, zones, row.at);
        EXPECT_EQ(c.checked, row.checked);
        EXPECT_EQ(c.stale, row.stale);
        // The mend is compared only for a stale clock; the rows of right clocks leave it empty.
        // The tooltip must be there exactly when the clock is stale.
        if (row.stale) {
            EXPECT_EQ(c.mend, row.mend)
                << "mend " << c.mend.offsetHours << " DST " << c.mend.dstHours;
            EXPECT_FALSE(c.tooltip.empty());
        } else {
            EXPECT_TRUE(c.tooltip.empty());
        }
    }
}

// Lord Howe Island's summer is half an hour: a clock set to it is right all summer and is
// marked exactly at the two changes, as a one-hour zone's clock is.
TEST(CheckClock, AHalfHourSummerIsKeptAsSuchAndMarkedOnlyAtItsChanges) {
    // The extra minutes are set by name because the fourth place in a ClockSlot's braces is the
    // stored zone, not the minutes.
    auto slot = [](const char* caption, float offset, std::int16_t dst, std::int16_t extra) {
        ClockSlot s{caption, offset, dst};
        s.dstExtraMinutes = extra;
        return s;
    };
    // Summer and winter share the standard offset of +10:30 and differ only in the extra minutes:
    // 10:30 + 0:30 = 11:00.
    const ZoneSetting lordHoweSummer{10.5f, 0, 30};
    const ZoneSetting lordHoweWinter{10.5f, 0, 0};
    // The sum decides here too. 11:00 without DST equals 10:30 + 0:30 and is right; 10:30 + 1:00 =
    // 11:30 is half an hour fast; Paris at 1:00 + 0:30 = 1:30 is half an hour behind its 2:00 in
    // June.
    const Row rows[] = {
        {"Lord Howe with DST +0:30 in January", kClockC, slot("LORD HOWE Is", 10.5f, 0, 30),
         kJan15Noon, true, false, {}},
        {"Lord Howe with DST +0:30, a second before April's change", kClockC,
         slot("LORD HOWE Is", 10.5f, 0, 30), kLordHoweAutumn - 1, true, false, {}},
        {"Lord Howe with DST +0:30, at April's change", kClockC,
         slot("LORD HOWE Is", 10.5f, 0, 30), kLordHoweAutumn, true, true, lordHoweWinter},
        {"Lord Howe without DST, a second before October's change", kClockC,
         slot("LORD HOWE Is", 10.5f, 0, 0), kLordHoweSpring - 1, true, false, {}},
        {"Lord Howe without DST, at October's change", kClockC, slot("LORD HOWE Is", 10.5f, 0, 0),
         kLordHoweSpring, true, true, lordHoweSummer},
        {"Lord Howe with a whole hour of DST in January is half an hour fast", kClockC,
         slot("LORD HOWE Is", 10.5f, 1, 0), kJan15Noon, true, true, lordHoweSummer},
        {"Lord Howe's summer kept in the offset, as before, is right too", kClockC,
         slot("LORD HOWE Is", 11.0f, 0, 0), kLordHoweAutumn - 1, true, false, {}},
        {"A +1 zone keeps its whole DST hour in June", kClockD, slot("PARIS", 1, 1, 0), kJun15Noon,
         true, false, {}},
        {"A +1 zone without DST, at the spring change", kClockD, slot("PARIS", 1, 0, 0),
         kLondonSpring, true, true, {1, 1, 0}},
        {"A +1 zone with DST, a second before the autumn change", kClockD, slot("PARIS", 1, 1, 0),
         kLondonAutumn - 1, true, false, {}},
        {"A +1 zone with DST, at the autumn change", kClockD, slot("PARIS", 1, 1, 0),
         kLondonAutumn, true, true, {1, 0, 0}},
        {"A +1 zone given half an hour of DST is half an hour out", kClockD,
         slot("PARIS", 1, 0, 30), kJun15Noon, true, true, {1, 1, 0}},
    };
    const FakeZoneClock zones = zones2026();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ClockCheck c = checkClock(row.clock, row.slot, zones, row.at);
        EXPECT_EQ(c.checked, row.checked);
        EXPECT_EQ(c.stale, row.stale);
        if (row.stale) {
            EXPECT_EQ(c.mend, row.mend) << "mend " << c.mend.offsetHours << " DST "
                                        << c.mend.dstHours << " and " << c.mend.dstExtraMinutes;
        }
    }
    // A clock left on its winter setting when summer begins: it stands at 630 minutes and the zone
    // at 660. The offer names the caption as typed and writes the half hour as +0:30.
    const ClockCheck winter =
        checkClock(kClockC, slot("LORD HOWE Is", 10.5f, 0, 0), zones, kLordHoweSpring);
    EXPECT_EQ(winter.offer, "LORD HOWE Is is on GMT+11 now. Put Right sets GMT+10:30 with DST +0:30.");

    // A computer on Lord Howe Island: the GMT clock holds minus +10:30 and minus +0:30.
    FakeZoneClock home = zones2026();
    home.localZone = "Australia/Lord_Howe";
    // Clock B holds the computer's offset with its sign turned, in all its parts: -10:30 and -0:30
    // make -11:00, which is right as long as Lord Howe is on +11.
    const ClockSlot gmtSummer = slot("GMT / UTC", -10.5f, 0, -30);
    EXPECT_FALSE(checkClock(kClockB, gmtSummer, home, kLordHoweAutumn - 1).stale);
    const ClockCheck gmt = checkClock(kClockB, gmtSummer, home, kLordHoweAutumn);
    EXPECT_TRUE(gmt.stale);
    // The mend is given as the local zone itself, with positive figures, though the slot holds
    // them negated.
    EXPECT_EQ(gmt.mend, lordHoweWinter);
    const ClockCheck gmtWinter =
        checkClock(kClockB, slot("GMT / UTC", -10.5f, 0, 0), home, kLordHoweSpring);
    EXPECT_EQ(gmtWinter.mend, lordHoweSummer);
    EXPECT_EQ(gmtWinter.offer,
              "Your computer's time zone is on GMT+11 now. Put Right sets GMT+10:30 with DST +0:30.");
}

// The shift belongs to the zone's year, not to the moment asked about: Lord Howe gives 30 in June,
// its winter, and Paris 60 in January.
TEST(ZoneSummer, TheSummerShiftAndItsText) {
    const FakeZoneClock zones = zones2026();
    EXPECT_EQ(summerShiftMinutes(zones, "Australia/Lord_Howe", kJun15Noon), 30);
    EXPECT_EQ(summerShiftMinutes(zones, "Europe/Paris", kJan15Noon), 60);
    EXPECT_EQ(summerShiftMinutes(zones, "Asia/Tokyo", kJan15Noon), 0);
    // An unknown zone gives no value, which must stay distinct from the 0 of a zone that keeps no
    // summer time.
    EXPECT_EQ(summerShiftMinutes(zones, "Nowhere/Town", kJan15Noon), std::nullopt);
    FakeZoneClock home = zones2026();
    home.localZone = "Australia/Lord_Howe";
    EXPECT_EQ(computerSummerShiftMinutes(home, kJun15Noon), 30);
    home.localZone = "Asia/Tokyo";
    EXPECT_EQ(computerSummerShiftMinutes(home, kJun15Noon), 0);

    // Minutes in, text out. The sign has to be written apart from the hours, or -30 would lose it,
    // its hour part being 0. Odd minutes take two digits, so 5 becomes +0:05.
    const struct {
        int minutes;
        const char* text;
    } texts[] = {{0, "0"}, {60, "+1"}, {-60, "-1"}, {120, "+2"}, {30, "+0:30"}, {-30, "-0:30"},
                 {90, "+1:30"}, {5, "+0:05"}};
    for (const auto& t : texts)
        EXPECT_EQ(dstText(t.minutes), t.text) << t.minutes;

    // What a zone keeps, as the boxes take it.
    EXPECT_EQ(settingFor(ZoneNow{660, 630}), (ZoneSetting{10.5f, 0, 30}));
    // The second figure is the standard offset, and the difference is the DST. Here it is 0; in
    // the line above, 660 - 630 = 30 gives no whole hour and 30 extra minutes.
    EXPECT_EQ(settingFor(ZoneNow{630, 630}), (ZoneSetting{10.5f, 0, 0}));
    EXPECT_EQ(settingFor(ZoneNow{120, 60}), (ZoneSetting{1, 1, 0}));
    // A quarter-hour zone in summer: 825 - 765 = 60 is one hour of DST, and 765 / 60 = 12.75 is
    // exact as a float, so comparing for equality works.
    EXPECT_EQ(settingFor(ZoneNow{825, 765}), (ZoneSetting{12.75f, 1, 0}));
    // Not whole half hours, or below the standard: into the offset.
    EXPECT_EQ(settingFor(ZoneNow{80, 60}), (ZoneSetting{80 / 60.0f, 0, 0}));
    // 0 - 60 is negative, so the offset takes the present 0 and the DST stays 0. The line above
    // does likewise with 20 minutes of shift, which the DST boxes can't hold.
    EXPECT_EQ(settingFor(ZoneNow{0, 60}), (ZoneSetting{0, 0, 0}));
}

TEST(CheckClock, TheGmtClockFollowsTheComputersZone) {
    FakeZoneClock zones = zones2026();
    zones.localZone = "Europe/London";
    // Clock B holds minus the local zone: 0 and 0 is London in winter.
    const ClockSlot winter{"GMT / UTC", 0, 0};
    // Minus 0 and minus 1: London's summer as clock B stores it. -0.0f compares equal to 0, so the
    // sign on the zero changes nothing.
    const ClockSlot summer{"GMT / UTC", -0.0f, -1};
    EXPECT_FALSE(checkClock(kClockB, winter, zones, kLondonSpring - 1).stale);
    const ClockCheck c = checkClock(kClockB, winter, zones, kLondonSpring);
    EXPECT_TRUE(c.checked);
    EXPECT_TRUE(c.stale);
    // Offset now, then standard offset, in minutes: London at the spring change is on 60 with a
    // standard of 0.
    EXPECT_EQ(c.zone, (ZoneNow{60, 0}));
    EXPECT_EQ(c.clockMinutes, 0);
    // The boxes show the local zone itself: +0 with DST +1.
    EXPECT_EQ(c.mend, (ZoneSetting{0, 1}));
    EXPECT_EQ(c.tooltip,
              "Your computer's time zone is on GMT+1 now but this clock takes it as GMT; "
              "double-click the clock and click \"Put Right\" to mend it.");
    EXPECT_EQ(c.offer,
              "Your computer's time zone is on GMT+1 now. Put Right sets GMT with DST +1.");
    EXPECT_FALSE(checkClock(kClockB, summer, zones, kJun15Noon).stale);
    // The slot still stands for +1 while London is back on 0, so the summer setting goes stale at
    // that very second.
    EXPECT_TRUE(checkClock(kClockB, summer, zones, kLondonAutumn).stale);
    // The caption plays no part for clock B.
    EXPECT_TRUE(checkClock(kClockB, {"", 0, 0}, zones, kJun15Noon).stale);

    zones.localZone = "Australia/Adelaide";
    // -9.5 turned round is 570 minutes, against Adelaide's 630 in January. The tooltip says "takes
    // it as" for clock B, because the fault is in how the computer's own time is read and not in a
    // place's setting.
    const ClockCheck adelaide = checkClock(kClockB, {"GMT / UTC", -9.5f, 0}, zones, kJan15Noon);
    EXPECT_TRUE(adelaide.stale);
    EXPECT_EQ(adelaide.mend, (ZoneSetting{9.5f, 1}));
    EXPECT_EQ(adelaide.tooltip,
              "Your computer's time zone is on GMT+10:30 now but this clock takes it as "
              "GMT+9:30; double-click the clock and click \"Put Right\" to mend it.");
}

// The sentence gives the sum the clock is set to, not its parts: Tokyo at +9 with an hour of DST
// reads GMT+10. The offer does split it into offset and DST, as the boxes do.
TEST(CheckClock, TheTooltipIsOnePlainSentence) {
    const FakeZoneClock zones = zones2026();
    const ClockCheck c = checkClock(kClockE, {"LONDON", 0, 0}, zones, kJun15Noon);
    EXPECT_EQ(c.tooltip,
              "LONDON is on GMT+1 now but this clock is set to GMT; double-click the clock and "
              "click \"Put Right\" to mend it.");
    EXPECT_EQ(c.offer, "LONDON is on GMT+1 now. Put Right sets GMT with DST +1.");
    const ClockCheck tokyo = checkClock(kClockC, {"TOKYO", 9, 1}, zones, kJun15Noon);
    EXPECT_EQ(tokyo.tooltip,
              "TOKYO is on GMT+9 now but this clock is set to GMT+10; double-click the clock and "
              "click \"Put Right\" to mend it.");
}

// The local time the fake computer in London shows at a UTC instant of 2026.
LocalTime londonTime(std::int64_t utc, const FakeZoneClock& zones) {
    // Moves the instant on by the local offset, so that plain division by 86400 and 3600 gives the
    // local day and time.
    std::int64_t t = utc + zones.localOffsetAt(utc);
    // Taken before t is cut down to the seconds of the day. Year and month are fixed, so the
    // function suits only instants whose local date is in March 2026.
    const std::int64_t day = t / 86400;
    t %= 86400;
    // March 29 2026 is day 20541 since 1970.
    return LocalTime{2026,
                     3,
                     static_cast<int>(29 + (day - 20541)),
                     static_cast<int>(t / 3600),
                     static_cast<int>(t / 60 % 60),
                     static_cast<int>(t % 60)};
}

// Runs the watch second by second over London's spring change and counts both its reports and its
// lookups, so that a late mark and a needless lookup would each fail.
TEST(DstWatch, TheGmtClockWarnsAtTheSpringChangeAndZonesAreLookedUpOnlyAtChanges) {
    FakeZoneClock zones = zones2026();
    zones.localZone = "Europe/London";
    // The braces set all slots to empty values; the clocks not named below keep an empty caption,
    // which finds no zone.
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockB] = {"GMT / UTC", 0, 0};
    clocks[kClockC] = {"TOKYO", 9, 0};
    clocks[kClockD] = {"MY OFFICE", 2, 0};
    // The watch works through the pointer and sees each new zones.now, so the database has to
    // outlive it.
    DstWatch watch(&zones);

    std::int64_t warnedAt = 0;
    int changes = 0;
    // Every second from 00:10 to 02:10 GMT.
    for (std::int64_t utc = kLondonSpring - 50 * 60; utc <= kLondonSpring + 70 * 60; ++utc) {
        zones.now = utc;
        // tick returns true when the results differ from those of the tick before, not whenever it
        // has looked something up.
        if (watch.tick(londonTime(utc, zones), clocks))
            ++changes;
        // 0 stands for "not yet", so only the first stale second is kept.
        if (!warnedAt && watch.checks()[kClockB].stale)
            warnedAt = utc;
    }
    EXPECT_EQ(warnedAt, kLondonSpring);  // the tick at 02:00:00 local, 01:00:00 GMT
    EXPECT_EQ(changes, 2);               // the first check, then the change
    // Tokyo, right by its setting, is shown an hour fast through the GMT clock; so is the
    // clock that names no place.
    EXPECT_TRUE(watch.checks()[kClockC].checked);
    // At 01:00 GMT the computer shows 02:00. With clock B still adding 0, the +9 of Tokyo gives
    // 11:00 where 10:00 is right.
    EXPECT_TRUE(watch.checks()[kClockC].stale);
    // Tokyo's own setting needs no mend, so its check must point to the GMT clock; changing +9
    // here would leave Tokyo wrong once clock B is put right.
    EXPECT_FALSE(watch.checks()[kClockC].mendsClock);
    EXPECT_TRUE(watch.checks()[kClockC].mendsGmt);
    // No zone to compare with, hence not checked, yet stale because it is reckoned through clock
    // B.
    EXPECT_FALSE(watch.checks()[kClockD].checked);
    EXPECT_TRUE(watch.checks()[kClockD].stale);
    // The first tick, then the change: none of the watched zones changes in between.
    EXPECT_EQ(watch.lookups(), 2);
}

// Two things can lead to a new check here, the passing of time and an edited slot. The test holds
// the time short of the half hour, so that the later checks can come only from the edits.
TEST(DstWatch, AChangedClockIsCheckedAtOnceAndNothingElseIsLookedUp) {
    FakeZoneClock zones = zones2026();
    zones.localZone = "Europe/London";
    zones.now = kJun15Noon;
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockB] = {"GMT / UTC", -0.0f, -1};
    clocks[kClockE] = {"LONDON", 0, 0};
    // 12:00 GMT in London's summer. The local time passed to tick and zones.now have to be moved
    // together, as the watch is given both.
    const LocalTime now{2026, 6, 15, 13, 0, 0};
    DstWatch watch(&zones);
    EXPECT_TRUE(watch.tick(now, clocks));
    EXPECT_TRUE(watch.checks()[kClockE].stale);
    EXPECT_FALSE(watch.checks()[kClockB].stale);

    // The count kept by the fake database, not the watch's own lookups(). It shows that quiet
    // ticks ask it nothing that it counts.
    const int lookups = zones.lookups;
    zones.now = kJun15Noon + 1;
    EXPECT_FALSE(watch.tick({2026, 6, 15, 13, 0, 1}, clocks));
    zones.now = kJun15Noon + 29 * 60 + 59;
    EXPECT_FALSE(watch.tick({2026, 6, 15, 13, 29, 59}, clocks));
    EXPECT_EQ(zones.lookups, lookups);  // not every second

    clocks[kClockE].dstHours = 1;  // the user applies London's DST
    // The same second as the tick before: only the changed slot can have caused this check.
    EXPECT_TRUE(watch.tick({2026, 6, 15, 13, 29, 59}, clocks));
    EXPECT_FALSE(watch.checks()[kClockE].stale);
    EXPECT_EQ(watch.lookups(), 2);

    clocks[kClockF] = {"WELCOME", 0, 0};  // a caption that is no place: checked, still fine
    // A check is made, as the count of 3 shows, but its results are the same as before, so tick
    // returns false.
    EXPECT_FALSE(watch.tick({2026, 6, 15, 13, 29, 59}, clocks));
    EXPECT_EQ(watch.lookups(), 3);
}

// The local time as `zones`' computer shows it at `utc` (2026 only).
LocalTime localTime(std::int64_t utc, const FakeZoneClock& zones) {
    std::int64_t t = utc + zones.localOffsetAt(utc);
    int days = static_cast<int>(t / 86400);
    t %= 86400;
    // 2026 is no leap year, so February has 28 days.
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    days -= 20454;  // 1 January 2026
    int month = 0;
    // Takes off whole months until the rest lies within one. 15 June is day 20619, so 165 after
    // the line above; less 151 for January to May leaves 14, which gives month index 5 and day 15.
    // The date must lie in 2026, or the index would run past the table.
    while (days >= kMonthDays[month])
        days -= kMonthDays[month++];
    return LocalTime{2026,
                     month + 1,
                     days + 1,
                     static_cast<int>(t / 3600),
                     static_cast<int>(t / 60 % 60),
                     static_cast<int>(t % 60)};
}

// A computer on a quarter-hour zone: its local half hours fall at a quarter past and a
// quarter to the UTC hour, yet each clock is marked at the second its zone changes.
TEST(DstWatch, EachClockIsMarkedAtItsZonesChangeWhateverTheComputersZone) {
    // Each slot is right until its change. Seen from Kathmandu the changes fall at 06:45, 21:45,
    // 22:15 and 20:45, so a watch that looked only at local half hours would be 15 minutes late
    // each time.
    const struct {
        const char* zone;
        float offset;
        std::int16_t dst;
        std::int64_t change;
    } rows[] = {
        {"Europe/London", 0, 0, kLondonSpring},
        {"Australia/Sydney", 10, 1, kSydneyAutumn},
        {"Australia/Adelaide", 9.5f, 1, kAdelaideAutumn},
        {"Australia/Lord_Howe", 11, 0, kLordHoweAutumn},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zone);
        FakeZoneClock zones = zones2026();
        // 20700 s is 5 h 45 min.
        zones.zones["Asia/Kathmandu"] = {20700, {}};
        zones.localZone = "Asia/Kathmandu";
        std::array<ClockSlot, kClockCount> clocks{};
        // Right for Kathmandu throughout, so clock C can go stale only through its own zone.
        clocks[kClockB] = {"GMT / UTC", -5.75f, 0};
        // The caption names no place: the stored zone is what the watch follows.
        clocks[kClockC] = {"HOME", row.offset, row.dst, row.zone};
        DstWatch watch(&zones);
        std::int64_t markedAt = 0;
        // Forty minutes on each side take in more than one local half hour, so checks made at
        // those times would raise the lookup count above 2.
        for (std::int64_t utc = row.change - 40 * 60; utc <= row.change + 40 * 60; ++utc) {
            zones.now = utc;
            watch.tick(localTime(utc, zones), clocks);
            if (!markedAt && watch.checks()[kClockC].stale)
                markedAt = utc;
        }
        EXPECT_EQ(watch.checks()[kClockC].zoneId, row.zone);
        EXPECT_EQ(markedAt, row.change);
        EXPECT_EQ(watch.lookups(), 2);  // the first tick and the change
    }
}

// A clock on Lord Howe's summer half hour, ticked through both of 2026's changes.
TEST(DstWatch, AHalfHourSummerClockIsMarkedAtTheSecondOfEachChangeOnly) {
    FakeZoneClock zones = zones2026();
    zones.localZone = "Europe/London";
    std::array<ClockSlot, kClockCount> clocks{};
    // April 4 and October 3 both lie between London's changes of 29 March and 25 October, so clock
    // B needs no edit between the two rows.
    clocks[kClockB] = {"GMT / UTC", -0.0f, -1};  // London's summer, right at both changes
    clocks[kClockC] = {"LORD HOWE Is", 10.5f, 0, "Australia/Lord_Howe"};
    clocks[kClockC].dstExtraMinutes = 30;
    clocks[kClockD] = {"PARIS", 1, 1};  // a +1 zone, right all through April
    // Before April's change the clock is on summer time with 30 extra minutes; before October's it
    // is on winter time with none.
    const struct {
        std::int64_t change;
        std::int16_t extraBefore;  // the clock as the user left it before the change
    } rows[] = {{kLordHoweAutumn, 30}, {kLordHoweSpring, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        clocks[kClockC].dstExtraMinutes = row.extraBefore;
        // A new watch for each row, so nothing from April's run can affect October's.
        DstWatch watch(&zones);
        std::int64_t markedAt = 0;
        for (std::int64_t utc = row.change - 20 * 60; utc <= row.change + 20 * 60; ++utc) {
            zones.now = utc;
            watch.tick(localTime(utc, zones), clocks);
            if (!markedAt && watch.checks()[kClockC].stale)
                markedAt = utc;
        }
        EXPECT_EQ(markedAt, row.change);
        EXPECT_FALSE(watch.checks()[kClockD].stale);
        // Put right, it is right again and stays so.
        clocks[kClockC].dstExtraMinutes = watch.checks()[kClockC].mend.dstExtraMinutes;
        // The mend turns the extra minutes over: 30 becomes 0 in April, and 0 becomes 30 in
        // October.
        EXPECT_EQ(clocks[kClockC].dstExtraMinutes, row.extraBefore == 30 ? 0 : 30);
        // The time has not moved since the loop's last tick; the edited slot alone must bring the
        // new check.
        watch.tick(localTime(zones.now, zones), clocks);
        EXPECT_FALSE(watch.checks()[kClockC].stale);
    }
}

// The move makes the local time jump from 21:00 to 17:45 between two ticks. Clock B still stands
// for Tokyo's 540 minutes while the computer is now on 345, so it has to be marked.
TEST(DstWatch, TheComputersZoneChangingIsSeenAtTheNextTick) {
    FakeZoneClock zones = zones2026();
    zones.zones["Asia/Kathmandu"] = {20700, {}};
    zones.localZone = "Asia/Tokyo";
    zones.now = kJun15Noon;
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockB] = {"GMT / UTC", -9.0f, 0};
    DstWatch watch(&zones);
    watch.tick(localTime(zones.now, zones), clocks);
    EXPECT_FALSE(watch.checks()[kClockB].stale);
    zones.localZone = "Asia/Kathmandu";  // the user moves the computer
    ++zones.now;
    EXPECT_TRUE(watch.tick(localTime(zones.now, zones), clocks));
    EXPECT_TRUE(watch.checks()[kClockB].stale);
}

// The computer moved to another zone of the same offset: no hand moves, yet the watch
// looks again at the very next tick, and takes the new zone's summer hour.
TEST(DstWatch, AMoveOfTheComputerToAZoneOfTheSameOffsetIsSeenAtTheNextTick) {
    FakeZoneClock zones = zones2026();
    // +1 all year without a change: the same offset as London's in June, but with 60 as its
    // standard and not 0.
    zones.zones["Africa/Lagos"] = {3600, {}};
    zones.localZone = "Europe/London";
    zones.now = kJun15Noon;
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockB] = {"GMT / UTC", -0.0f, -1};  // London's summer
    clocks[kClockC] = {"TOKYO", 9, 0};
    DstWatch watch(&zones);
    watch.tick(localTime(zones.now, zones), clocks);
    EXPECT_EQ(watch.checks()[kClockB].zone, (ZoneNow{60, 0}));
    // Kept for comparison: the check that the move brings on must arrive at the same next time.
    const std::int64_t planned = watch.nextCheck();
    ++zones.now;
    // A tick with nothing changed comes first, to show that the lookup after the move is due to
    // the move and not to the passing second.
    EXPECT_FALSE(watch.tick(localTime(zones.now, zones), clocks));
    EXPECT_EQ(watch.lookups(), 1);

    zones.localZone = "Africa/Lagos";  // +1 as London's summer is
    ++zones.now;
    // No clock becomes stale or right, but clock B's zone goes from 60 over 0 to 60 over 60, and
    // that is a change in the results too.
    EXPECT_TRUE(watch.tick(localTime(zones.now, zones), clocks));
    EXPECT_EQ(watch.lookups(), 2);
    EXPECT_EQ(watch.checks()[kClockB].zone, (ZoneNow{60, 60}));
    EXPECT_FALSE(watch.checks()[kClockB].stale);  // the same time is shown
    EXPECT_FALSE(watch.checks()[kClockC].stale);
    EXPECT_EQ(watch.nextCheck(), planned);  // planned again from the check: Tokyo keeps +9
    // And nothing more until something changes again.
    ++zones.now;
    EXPECT_FALSE(watch.tick(localTime(zones.now, zones), clocks));
    EXPECT_EQ(watch.lookups(), 2);
    // London's autumn change no longer concerns the computer.
    zones.now = kLondonAutumn;
    // Lagos is still on +1, so clock B stays right; with the computer in London the same setting
    // goes stale at this second.
    watch.tick(localTime(zones.now, zones), clocks);
    EXPECT_FALSE(watch.checks()[kClockB].stale);
}

// The stored zone comes before the caption. In June both slots are set to +10: that is right for
// Sydney, which C has stored, and an hour too much for Tokyo, which D has only by its caption.
TEST(DstWatch, AStoredZoneIsFollowedWhateverTheCaptionSays) {
    FakeZoneClock zones = zones2026();
    zones.now = kJun15Noon;
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockB] = {"GMT / UTC", 0, 0};
    clocks[kClockC] = {"TOKYO", 10, 0, "Australia/Sydney"};  // renamed after choosing Sydney
    clocks[kClockD] = {"TOKYO", 10, 0};                      // an older clock: its caption
    DstWatch watch(&zones);
    watch.tick(localTime(zones.now, zones), clocks);
    EXPECT_EQ(watch.checks()[kClockC].zoneId, "Australia/Sydney");
    EXPECT_FALSE(watch.checks()[kClockC].stale);
    EXPECT_EQ(watch.checks()[kClockD].zoneId, "Asia/Tokyo");
    EXPECT_TRUE(watch.checks()[kClockD].stale);
}

// Time can also run backwards. The new instant is earlier than the planned check in October, so
// waiting for that one would leave the clock unmarked; the watch has to look again and plan
// afresh.
TEST(DstWatch, AClockSetBackIsCheckedAgain) {
    FakeZoneClock zones = zones2026();
    zones.now = kSydneyAutumn + kHour;
    std::array<ClockSlot, kClockCount> clocks{};
    clocks[kClockC] = {"SYDNEY", 10, 0};
    DstWatch watch(&zones);
    watch.tick(localTime(zones.now, zones), clocks);
    EXPECT_FALSE(watch.checks()[kClockC].stale);
    EXPECT_EQ(watch.nextCheck(), kSydneySpring);
    zones.now = kSydneyAutumn - kHour;  // the computer's clock is set back a day's part
    watch.tick(localTime(zones.now, zones), clocks);
    // An hour before the change Sydney is still on +11, so the +10 that was right a moment ago is
    // now an hour behind.
    EXPECT_TRUE(watch.checks()[kClockC].stale);
    // The plan must move back too, to the April change that lies ahead once more.
    EXPECT_EQ(watch.nextCheck(), kSydneyAutumn);
}

// A null database is allowed: tick then reports no change and leaves the clocks unchecked.
TEST(DstWatch, WithoutAZoneDatabaseNothingIsChecked) {
    DstWatch watch(nullptr);
    std::array<ClockSlot, kClockCount> clocks{};
    // +5 is wrong for London at any time of the year, so the clock goes unchecked for want of a
    // database and not because its setting fits.
    clocks[kClockE] = {"LONDON", 5, 0};
    EXPECT_FALSE(watch.tick({2026, 6, 15, 13, 0, 0}, clocks));
    EXPECT_FALSE(watch.checks()[kClockE].checked);
}

}  // namespace
}  // namespace zarv

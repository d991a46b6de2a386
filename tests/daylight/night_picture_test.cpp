// The sun's place and the night it makes over the daylight map, against published
// sunrise and sunset times, the seasons' instants and what a user expects to see.
#include "daylight/night_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "daylight/sun.h"
#include "support/utc_time.h"

namespace zarv {
namespace {

std::int64_t utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return utcSeconds(year, month, day, hour, minute);
}

NightPicture pictureAt(std::int64_t when) {
    NightPicture p;
    p.draw(sunAt(when));
    return p;
}

// The map's pixel over a place; the column as a continuous position too.
int rowOf(double lat) {
    return static_cast<int>(std::floor((NightPicture::kTopEdge - lat) * 0.6));
}
int columnOf(double lon) {
    return static_cast<int>(std::floor((lon - NightPicture::kWestEdge) * 0.6));
}
double positionOf(double lon) {
    return (lon - NightPicture::kWestEdge) * 0.6;
}

TEST(Sun, SeasonsOf2020) {
    // The instants the US Naval Observatory gives for 2020's equinoxes and solstices (UTC,
    // to the minute), when the sun's declination is 0 or the obliquity of the ecliptic,
    // 23.4367 degrees that year. The declination moves at most 0.4 degrees a day.
    struct Case {
        const char* name;
        std::int64_t when;
        double declination;
    };
    const Case cases[] = {
        {"March equinox 2020-03-20 03:50", utc(2020, 3, 20, 3, 50), 0.0},
        {"June solstice 2020-06-20 21:44", utc(2020, 6, 20, 21, 44), 23.4367},
        {"September equinox 2020-09-22 13:31", utc(2020, 9, 22, 13, 31), 0.0},
        {"December solstice 2020-12-21 10:02", utc(2020, 12, 21, 10, 2), -23.4367},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sunAt(c.when).declination, c.declination, 0.01);
    }
}

TEST(Sun, NoonMovesWith15DegreesAnHourAndTheEquationOfTime) {
    // Well-known turns of the equation of time: the sundial about 14 minutes slow in
    // mid-February, 16 minutes fast at the start of November, and right four times a year.
    struct Case {
        const char* name;
        std::int64_t when;
        double minutes, within;
    };
    const Case cases[] = {
        {"11 February", utc(2026, 2, 11, 12), -14.2, 0.3},
        {"3 November", utc(2026, 11, 3, 12), 16.4, 0.3},
        {"15 April", utc(2026, 4, 15, 12), 0.0, 0.5},
        {"25 December", utc(2026, 12, 25, 12), 0.0, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SunPlace sun = sunAt(c.when);
        EXPECT_NEAR(sun.equationOfTimeMinutes, c.minutes, c.within);
        // At 12:00 UTC the sun stands over Greenwich, shifted by the equation of time.
        EXPECT_NEAR(sun.subsolarLongitude, -c.minutes / 4.0, c.within / 4.0 + 1e-9);
        // Six hours later a quarter of the way round to the west.
        EXPECT_NEAR(sunAt(c.when + 6 * 3600).subsolarLongitude, -90.0 - c.minutes / 4.0,
                    c.within / 4.0 + 0.01);
    }
}

TEST(Sun, MidnightSunAndPolarNightAtLongyearbyen) {
    // US Naval Observatory: at Longyearbyen (78.22 N, 15.63 E) the sun does not set on
    // 2020-06-15 and does not rise on 2020-12-15; on 2020-03-15 it rises at 05:27 UTC and
    // sets at 16:49.
    const double lat = 78.216667, lon = 15.633333;
    double highestInDecember = -90.0, lowestInJune = 90.0;
    for (int minute = 0; minute < 24 * 60; minute += 10) {
        lowestInJune =
            std::fmin(lowestInJune, sunAltitude(sunAt(utc(2020, 6, 15) + minute * 60), lat, lon));
        highestInDecember = std::fmax(
            highestInDecember, sunAltitude(sunAt(utc(2020, 12, 15) + minute * 60), lat, lon));
    }
    EXPECT_GT(lowestInJune, kSunriseAltitude);
    EXPECT_LT(highestInDecember, kSunriseAltitude);
    // So far north the sun climbs slowly: a minute is a few hundredths of a degree.
    EXPECT_NEAR(sunAltitude(sunAt(utc(2020, 3, 15, 5, 27)), lat, lon), kSunriseAltitude, 0.1);
    EXPECT_NEAR(sunAltitude(sunAt(utc(2020, 3, 15, 16, 49)), lat, lon), kSunriseAltitude, 0.1);
}

// Where the line between day and the rest crosses a row: the column whose left edge it
// is, nearest to `near`. At sunrise the day lies east of the line, at sunset west.
int lineNear(const NightPicture& p, int row, double near, bool sunrise) {
    int best = -1;
    for (int x = 1; x < NightPicture::kWidth; ++x) {
        const bool westDay = p.light(x - 1, row) == Light::Day;
        const bool eastDay = p.light(x, row) == Light::Day;
        if (westDay == eastDay || eastDay != sunrise)
            continue;
        if (best < 0 || std::fabs(x - near) < std::fabs(best - near))
            best = x;
    }
    return best;
}

TEST(NightPicture, SunriseAndSunsetOnTheCitysRowAsPublished) {
    // Sunrise and sunset in UTC as the US Naval Observatory's Astronomical Applications
    // Department publishes them (sun's upper limb on the horizon, standard refraction),
    // for the local dates 2020-03-15, 06-15, 09-15 and 12-15; taken from the USNO
    // reference data in the tests of Klaus Brunner's solarpositioning library.
    struct City {
        const char* name;
        double lat, lon;
        // hh, mm of sunrise then sunset for each of the four dates
        int times[4][4];
    };
    const City cities[] = {
        {"Auckland",
         -36.833333,
         174.8,
         {{18, 20, 6, 40}, {19, 32, 5, 11}, {18, 19, 6, 12}, {16, 56, 7, 36}}},
        {"Brasilia",
         -15.8,
         -47.85,
         {{9, 15, 21, 25}, {9, 36, 20, 48}, {9, 6, 21, 7}, {8, 35, 21, 39}}},
        {"Singapore",
         1.283333,
         103.833333,
         {{23, 10, 11, 17}, {23, 0, 11, 11}, {22, 56, 11, 3}, {22, 59, 11, 1}}},
    };
    const int months[4] = {3, 6, 9, 12};
    for (const City& c : cities) {
        for (int d = 0; d < 4; ++d) {
            for (bool sunrise : {true, false}) {
                const int hh = c.times[d][sunrise ? 0 : 2];
                const int mm = c.times[d][sunrise ? 1 : 3];
                // The published time falls on the UTC day before, of or after the local
                // date: take the one nearest to six hours before or after local noon.
                const double noonUtcHours = 12.0 - c.lon / 15.0;
                const double aim = noonUtcHours + (sunrise ? -6.0 : 6.0);
                std::int64_t when = 0;
                double bestGap = 1e9;
                for (int dayShift = -1; dayShift <= 1; ++dayShift) {
                    const std::int64_t t = utc(2020, months[d], 15, hh, mm) + dayShift * 86400;
                    const double gap =
                        std::fabs(static_cast<double>(t - utc(2020, months[d], 15)) / 3600.0 - aim);
                    if (gap < bestGap) {
                        bestGap = gap;
                        when = t;
                    }
                }
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(months[d]) + "/15 " +
                             (sunrise ? "sunrise " : "sunset ") + std::to_string(hh) + ":" +
                             std::to_string(mm));
                const NightPicture p = pictureAt(when);
                const int row = rowOf(c.lat);
                const double at = positionOf(c.lon);
                const int line = lineNear(p, row, at, sunrise);
                ASSERT_GE(line, 0);
                EXPECT_LE(std::fabs(line - at), 1.0) << "line at column " << line;
            }
        }
    }
}

// The columns where the day begins (sunrise line) and ends (sunset line) on a row.
struct Lines {
    int sunrise = -1, sunset = -1;
};
Lines linesOn(const NightPicture& p, int row) {
    Lines l;
    for (int x = 1; x < NightPicture::kWidth; ++x) {
        const bool westDay = p.light(x - 1, row) == Light::Day;
        const bool eastDay = p.light(x, row) == Light::Day;
        if (!westDay && eastDay)
            l.sunrise = x;
        if (westDay && !eastDay)
            l.sunset = x;
    }
    return l;
}

TEST(NightPicture, AtTheEquinoxTheDayEndsOnAStraightNorthSouthLine) {
    // 2020-09-22 13:31 UTC: the sun over the equator near 25 W, so the sunrise line runs
    // near 115 W and the sunset line near 66 E, both well inside the map.
    const NightPicture p = pictureAt(utc(2020, 9, 22, 13, 31));
    const Lines equator = linesOn(p, NightPicture::kHeight / 2);
    ASSERT_GE(equator.sunrise, 0);
    for (int row = 0; row < NightPicture::kHeight; ++row) {
        SCOPED_TRACE("row " + std::to_string(row) + ", latitude " +
                     std::to_string(NightPicture::latitudeOf(row)));
        const Lines l = linesOn(p, row);
        // The sun's disc rises a little earlier the further from the equator (refraction
        // and the sun's radius reach further along a slanting path), one pixel at most by
        // 72 degrees.
        EXPECT_LE(std::abs(l.sunrise - equator.sunrise), 1);
        EXPECT_LE(std::abs(l.sunset - equator.sunset), 1);
        // Night and twilight on one side only: one sunrise line, one sunset line, nothing
        // pointed or six-sided between them.
        int changes = 0;
        for (int x = 1; x < NightPicture::kWidth; ++x)
            changes += (p.light(x - 1, row) == Light::Day) != (p.light(x, row) == Light::Day);
        EXPECT_LE(changes, 2);
    }
}

TEST(NightPicture, PolarDayAndPolarNightAtTheSolstices) {
    struct Case {
        const char* name;
        int month;
        bool northDay;
    };
    for (const Case& c : {Case{"21 June", 6, true}, Case{"21 December", 12, false}}) {
        for (int hour : {0, 6, 12, 18}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(hour) + ":00 UTC");
            const NightPicture p = pictureAt(utc(2026, c.month, 21, hour));
            int north = 0, northDay = 0, south = 0, southDay = 0;
            for (int row = 0; row < NightPicture::kHeight; ++row) {
                const double lat = NightPicture::latitudeOf(row);
                for (int x = 0; x < NightPicture::kWidth; ++x) {
                    const bool day = p.light(x, row) == Light::Day;
                    if (lat > 67.0) {
                        ++north;
                        northDay += day ? 1 : 0;
                    } else if (lat < -67.0) {
                        ++south;
                        southDay += day ? 1 : 0;
                    }
                }
            }
            ASSERT_GT(north, 0);
            ASSERT_GT(south, 0);
            // The summer pole's rows all day, the winter pole's without any day.
            EXPECT_EQ(northDay, c.northDay ? north : 0);
            EXPECT_EQ(southDay, c.northDay ? 0 : south);
        }
    }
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

// Black pixels over the 3 x 3 map pixels around a place.
int darkAround(const NightPicture& p, const Place& place) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = columnOf(place.lon) + dx;
            const int y = rowOf(place.lat) + dy;
            if (x >= 0 && x < NightPicture::kWidth && y >= 0 && y < NightPicture::kHeight &&
                p.black(x, y))
                ++n;
        }
    }
    return n;
}

TEST(NightPicture, DayWhereTheSunIsUpNightWhereItIsDown) {
    // Places where, through the whole hour on both the 1st and the 28th of the month, the
    // sun stays more than 8 degrees up (day) or more than 12 degrees down (night); shown
    // at half past the hour on the 15th.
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
    for (const Case& c : cases) {
        const NightPicture p = pictureAt(utc(2026, c.month, 15, c.hour, 30));
        const std::string when =
            ", month " + std::to_string(c.month) + " at " + std::to_string(c.hour) + ":30 UTC";
        for (const Place& place : c.day) {
            SCOPED_TRACE(std::string(place.name) + " by day" + when);
            EXPECT_EQ(darkAround(p, place), 0);
        }
        for (const Place& place : c.night) {
            SCOPED_TRACE(std::string(place.name) + " by night" + when);
            EXPECT_EQ(darkAround(p, place), 9);
        }
    }
}

TEST(NightPicture, WhatTheTablesOfHoursAndMonthsGotWrong) {
    // Cases where a night slid over the map by hour and month tables was far off: the
    // midnight sun and the late June evening in the north, and an equinox dawn in Mexico.
    struct Case {
        const char* name;
        std::int64_t when;
        Place place;
        Light light;
    };
    const Case cases[] = {
        {"Stockholm, 21 June 18:00 UTC", utc(2026, 6, 21, 18), {"", 18.07, 59.33}, Light::Day},
        {"Helsinki, 21 June 18:00 UTC", utc(2026, 6, 21, 18), {"", 24.94, 60.17}, Light::Day},
        {"Tromso at midnight, 21 June", utc(2026, 6, 21, 22, 45), {"", 18.96, 69.65}, Light::Day},
        {"Mexico City, 20 March 12:00 UTC",
         utc(2026, 3, 20, 12),
         {"", -99.13, 19.43},
         Light::Night},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NightPicture p = pictureAt(c.when);
        EXPECT_EQ(p.light(columnOf(c.place.lon), rowOf(c.place.lat)), c.light);
    }
}

TEST(NightPicture, TwilightIsDitheredBetweenDayAndNight) {
    const NightPicture p = pictureAt(utc(2026, 12, 15, 10, 20));
    int twilight = 0, twilightBlack = 0;
    for (int y = 0; y < NightPicture::kHeight; ++y) {
        for (int x = 0; x < NightPicture::kWidth; ++x) {
            const Light l = p.light(x, y);
            if (l == Light::Day) {
                EXPECT_FALSE(p.black(x, y));
            }
            if (l == Light::Night) {
                EXPECT_TRUE(p.black(x, y));
            }
            if (l == Light::Twilight) {
                ++twilight;
                twilightBlack += p.black(x, y) ? 1 : 0;
            }
            // Day never touches night: the twilight always lies between.
            if (x > 0) {
                const Light w = p.light(x - 1, y);
                EXPECT_FALSE((w == Light::Day && l == Light::Night) ||
                             (w == Light::Night && l == Light::Day))
                    << x << "," << y;
            }
        }
    }
    // A quarter to three quarters of the twilight is black.
    ASSERT_GT(twilight, 100);
    EXPECT_GT(twilightBlack, twilight / 4);
    EXPECT_LT(twilightBlack, twilight * 3 / 4);
}

// How dark the twilight is, degree by degree below the horizon: a quarter of the pixels
// black where the sun's centre has just set (-0.833 degrees), three quarters at the end of
// civil twilight (-6), evenly between. The altitude of each pixel is worked out here from
// the textbook formula, for suns over many seasons and hours, so every band holds hundreds
// of pixels and the dither's pattern averages out.
TEST(NightPicture, TwilightDarkensEvenlyDegreeByDegree) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    constexpr double kSunrise = -0.833, kDusk = -6.0;
    struct Band {
        int pixels = 0, black = 0;
    };
    Band bands[6];  // 0: -0.833..-1, 1: -1..-2, ... 5: -5..-6
    for (double declination : {-23.0, -11.0, 0.0, 9.0, 23.0}) {
        for (double subsolar = -180.0; subsolar < 180.0; subsolar += 13.0) {
            NightPicture p;
            p.draw(SunPlace{declination, subsolar, 0.0});
            for (int y = 0; y < NightPicture::kHeight; ++y) {
                const double lat = NightPicture::latitudeOf(y) * kRad;
                for (int x = 0; x < NightPicture::kWidth; ++x) {
                    const double hourAngle = (NightPicture::longitudeOf(x) - subsolar) * kRad;
                    const double altitude =
                        std::asin(std::sin(lat) * std::sin(declination * kRad) +
                                  std::cos(lat) * std::cos(declination * kRad) *
                                      std::cos(hourAngle)) /
                        kRad;
                    // Pixels within a hundredth of a degree of either edge may go either way.
                    if (altitude > kSunrise - 0.01 || altitude < kDusk + 0.01)
                        continue;
                    ASSERT_EQ(p.light(x, y), Light::Twilight) << altitude;
                    Band& band = bands[static_cast<int>(-altitude)];
                    ++band.pixels;
                    band.black += p.black(x, y) ? 1 : 0;
                }
            }
        }
    }
    for (int i = 0; i < 6; ++i) {
        const double top = i == 0 ? kSunrise : -i, bottom = -(i + 1);
        const double depth = (kSunrise - (top + bottom) / 2) / (kSunrise - kDusk);
        const double expected = 0.25 + 0.5 * depth;
        SCOPED_TRACE("the band from " + std::to_string(top) + " to " + std::to_string(bottom));
        ASSERT_GT(bands[i].pixels, 150);
        EXPECT_NEAR(static_cast<double>(bands[i].black) / bands[i].pixels, expected, 0.06);
    }
}

}  // namespace
}  // namespace zarv

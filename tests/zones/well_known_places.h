// Well-known places, where the time-zone map picture draws them and the standard offset of
// their real zone. The pixels are the map generator's answers
// (tools/timezone-map: node generate.js --where LAT LON); rerun it for each place when the
// picture is regenerated.
#pragma once

#include <array>

namespace zarv {

struct WellKnownPlace {
    const char* name;
    double latitude;   // degrees north
    double longitude;  // degrees east
    int x;             // pixel column on the map picture, 0-based
    int y;             // pixel row
    float offsetHours;
};

// clang-format off
inline constexpr std::array<WellKnownPlace, 35> kWellKnownPlaces = {{
    {"Anchorage", 61.22, -149.90, 24, 22, -9.0f},
    {"Honolulu", 21.31, -157.86, 12, 70, -10.0f},
    {"Seattle", 47.61, -122.33, 38, 42, -8.0f},
    {"San Francisco", 37.77, -122.42, 37, 52, -8.0f},
    {"Los Angeles", 34.05, -118.24, 40, 56, -8.0f},
    {"Denver", 39.74, -104.99, 56, 47, -7.0f},
    {"Chicago", 41.88, -87.63, 73, 43, -6.0f},
    {"Dallas", 32.78, -96.80, 64, 55, -6.0f},
    {"Mexico City", 19.43, -99.13, 56, 72, -6.0f},
    {"New York", 40.71, -74.01, 90, 41, -5.0f},
    {"Boston", 42.36, -71.06, 92, 37, -5.0f},
    {"Halifax", 44.65, -63.57, 97, 28, -4.0f},
    {"Sao Paulo", -23.55, -46.63, 126, 116, -3.0f},
    {"Buenos Aires", -34.60, -58.38, 108, 133, -3.0f},
    {"Recife", -8.05, -34.88, 142, 100, -3.0f},
    {"London", 51.51, -0.13, 199, 32, 0.0f},
    {"Paris", 48.86, 2.35, 199, 38, 1.0f},
    {"Amsterdam", 52.37, 4.90, 203, 34, 1.0f},
    {"Oslo", 59.91, 10.75, 215, 20, 1.0f},
    {"Lagos", 6.52, 3.38, 187, 90, 1.0f},
    {"Cairo", 30.04, 31.24, 224, 62, 2.0f},
    {"Johannesburg", -26.20, 28.05, 214, 138, 2.0f},
    {"Moscow", 55.76, 37.62, 234, 29, 3.0f},
    {"Nairobi", -1.29, 36.82, 232, 100, 3.0f},
    {"Tehran", 35.69, 51.39, 256, 47, 3.5f},
    {"Dubai", 25.20, 55.27, 253, 56, 4.0f},
    {"Kabul", 34.56, 69.21, 271, 50, 4.5f},
    {"Delhi", 28.61, 77.21, 290, 60, 5.5f},
    {"Mumbai", 19.08, 72.88, 283, 80, 5.5f},
    {"Bangkok", 13.76, 100.50, 316, 90, 7.0f},
    {"Beijing", 39.90, 116.41, 328, 46, 8.0f},
    {"Tokyo", 35.68, 139.69, 352, 50, 9.0f},
    {"Adelaide", -34.93, 138.60, 366, 147, 9.5f},
    {"Melbourne", -37.81, 144.96, 372, 150, 10.0f},
    {"Auckland", -36.85, 174.76, 396, 144, 12.0f},
}};
// clang-format on

}  // namespace zarv

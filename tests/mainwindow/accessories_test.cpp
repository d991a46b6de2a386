#include "mainwindow/accessories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_folder.h"

namespace zarv {
namespace {

using Sizes = std::array<std::optional<std::uintmax_t>, kAccessoryCount>;

constexpr long kMissing = -1;

Sizes sizesOf(long a1, long a2, long a3, long a4) {
    Sizes s;
    const long all[] = {a1, a2, a3, a4};
    for (std::size_t i = 0; i < s.size(); ++i)
        if (all[i] != kMissing)
            s[i] = static_cast<std::uintmax_t>(all[i]);
    return s;
}

TEST(Accessories, PresenceFromFileSizes) {
    struct Case {
        const char* name;
        Sizes sizes;
        std::array<bool, 4> present;
        std::int16_t presence;
    };
    const Case cases[] = {
        {"none", sizesOf(kMissing, kMissing, kMissing, kMissing), {false, false, false, false}, 0},
        {"50 bytes is not an accessory", sizesOf(50, 50, 50, 50), {false, false, false, false}, 0},
        {"51 bytes is", sizesOf(51, 51, 51, 51), {true, true, true, true}, 7},
        {"a4 only", sizesOf(kMissing, kMissing, kMissing, 4096), {false, false, false, true}, 4},
        {"a3 only", sizesOf(kMissing, 0, 4096, 10), {false, false, true, false}, 3},
        {"1 and 2 leave the presence value alone",
         sizesOf(100, 100, kMissing, kMissing),
         {true, true, false, false},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessoriesFound f = findAccessories(c.sizes);
        EXPECT_EQ(f.present, c.present);
        EXPECT_EQ(f.presence, c.presence);
    }
}

TEST(Accessories, TrayItemsFollowButtonsAndPresence) {
    using Items = std::array<bool, 4>;
    EXPECT_EQ(trayAccessoryItems(false, false, 0), (Items{false, false, false, false}));
    EXPECT_EQ(trayAccessoryItems(false, false, 4), (Items{false, false, false, true}));
    EXPECT_EQ(trayAccessoryItems(false, false, 3), (Items{false, false, true, false}));
    EXPECT_EQ(trayAccessoryItems(true, false, 7), (Items{true, false, true, true}));
    EXPECT_EQ(trayAccessoryItems(false, true, 0), (Items{false, true, false, false}));
}

TEST(Accessories, FilesAreMeasuredWithoutCreatingMissingOnes) {
    TempFolder folder;
    std::ofstream(folder.file("a2.exe"), std::ios::binary) << std::string(51, 'x');
    std::ofstream(folder.file("a3.exe"), std::ios::binary) << std::string(50, 'x');
    std::filesystem::create_directory(folder.file("a4.exe"));  // not a program file
    const Sizes sizes = accessoryFileSizes(folder.path() + "/");
    EXPECT_EQ(sizes, sizesOf(kMissing, 51, 50, kMissing));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a1.exe")));
    EXPECT_EQ(findAccessories(sizes).present, (std::array<bool, 4>{false, true, false, false}));
}

// Runs the start-up items with the flags; records what was opened, in order.
struct StartupRun {
    std::vector<std::string> opened;
    bool mapFails = false;
    int failingAccessory = 0;

    bool run(const std::string& flags) {
        return launchStartupItems(
            flags,
            [this] {
                if (mapFails)
                    return false;
                opened.push_back("map");
                return true;
            },
            [this](int n) {
                if (n == failingAccessory)
                    return false;
                opened.push_back("a" + std::to_string(n));
                return true;
            });
    }
};

TEST(Accessories, StartupFlags) {
    struct Case {
        const char* name;
        const char* flags;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"four zeros and a one open only the daylight map", "00001", {"map"}},
        {"a single 1 starts only accessory 1", "1", {"a1"}},
        {"an empty text starts nothing", "", {}},
        {"the map opens before the accessories", "10101", {"map", "a1", "a3"}},
        {"only the character 1 counts", "y1 2x", {"a2"}},
        {"the ten zeros a new settings file holds", "0000000000", {}},
        {"everything", "11111", {"map", "a1", "a2", "a3", "a4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRun r;
        EXPECT_TRUE(r.run(c.flags));
        EXPECT_EQ(r.opened, c.opened);
    }
}

TEST(Accessories, AFailedStartupItemStopsTheRest) {
    StartupRun r;
    r.failingAccessory = 1;
    EXPECT_FALSE(r.run("11111"));
    EXPECT_EQ(r.opened, std::vector<std::string>{"map"});

    StartupRun noMap;
    noMap.mapFails = true;
    EXPECT_FALSE(noMap.run("11111"));
    EXPECT_TRUE(noMap.opened.empty());

    StartupRun later;
    later.failingAccessory = 3;
    EXPECT_FALSE(later.run("01110"));
    EXPECT_EQ(later.opened, std::vector<std::string>{"a2"});
}

TEST(Accessories, Messages) {
    EXPECT_EQ(buttonLaunchFailure(2), "Problem launching accessory 2. Try restarting ZARV");
    EXPECT_EQ(trayLaunchFailure(4), "ZARV accessory 4 could not be launched.");
}

}  // namespace
}  // namespace zarv

// The accessories: up to four companion programs a1.exe .. a4.exe in the program folder.
// ZARV only finds them, offers them and starts them; these are the rules for that,
// without any window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zarv {

constexpr int kAccessoryCount = 4;

// "a1.exe" .. "a4.exe" for n = 1..4.
std::string accessoryFile(int n);

// Sizes in bytes of the four files in `folder` (ending with a separator); nullopt where
// there is no such file. Only looks: a missing file is not created.
std::array<std::optional<std::uintmax_t>, kAccessoryCount> accessoryFileSizes(
    const std::string& folder);

struct AccessoriesFound {
    std::array<bool, kAccessoryCount> present{};  // [0] is accessory 1
    // RunState::accessoryPresence: 0 none, 3 accessory 3 only, 4 accessory 4 only, 7 both.
    std::int16_t presence = 0;
};

// An accessory is present when its file is larger than 50 bytes.
AccessoriesFound findAccessories(
    const std::array<std::optional<std::uintmax_t>, kAccessoryCount>& sizes);

// Which of the tray menu's four accessory items show: 1 and 2 with the clock window's
// buttons, 3 and 4 by the presence value.
std::array<bool, kAccessoryCount> trayAccessoryItems(bool button1Shown, bool button2Shown,
                                                     std::int16_t presence);

// Whether the start-up flags ask for item `position` (1..5): a "1" there. A shorter
// text, or any other character, means no.
bool startupFlagSet(const std::string& flags, int position);

// Start-up launches: the daylight map (position 5) first, then accessories 1 to 4. The
// first failure ends the sequence; returns false then.
bool launchStartupItems(const std::string& flags, const std::function<bool()>& openDaylightMap,
                        const std::function<bool(int)>& launchAccessory);

// What the user is told when a start fails, from the clock window's button or the tray.
std::string buttonLaunchFailure(int n);
std::string trayLaunchFailure(int n);
constexpr const char* kDaylightMapLaunchFailure = "ZARV daylight map could not be launched.";

}  // namespace zarv

/*
 * Looks up the sizes of the accessory files, turns them into presence flags and a combined code,
 * and decides which tray items show and which programs start. The functions keep no state: the
 * result of accessoryFileSizes suits findAccessories, whose presence value suits
 * trayAccessoryItems. Starting a program is left to the caller's callbacks.
 */
#include "mainwindow/accessories.h"

#include <filesystem>
#include <system_error>

namespace zarv {

std::string accessoryFile(int n) {
    return "a" + std::to_string(n) + ".exe";
}

std::array<std::optional<std::uintmax_t>, kAccessoryCount> accessoryFileSizes(
    const std::string& folder) {
    std::array<std::optional<std::uintmax_t>, kAccessoryCount> sizes;
    for (int n = 1; n <= kAccessoryCount; ++n) {
        // With an error_code these file system calls report errors instead of throwing, so a file
        // that can't be queried stays nullopt.
        std::error_code ec;
        const std::filesystem::path path(folder + accessoryFile(n));
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec)
            sizes[static_cast<std::size_t>(n - 1)] = size;
    }
    return sizes;
}

AccessoriesFound findAccessories(
    const std::array<std::optional<std::uintmax_t>, kAccessoryCount>& sizes) {
    AccessoriesFound found;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        found.present[i] = sizes[i].value_or(0) > 50;
    // Index 2 is accessory 3. With both 3 and 4 found, presence goes from 0 to 3 to 7; with 4
    // alone it goes from 0 to 4.
    if (found.present[2])
        found.presence = 3;
    if (found.present[3])
        found.presence = found.presence == 3 ? 7 : 4;
    return found;
}

std::array<bool, kAccessoryCount> trayAccessoryItems(bool button1Shown, bool button2Shown,
                                                     std::int16_t presence) {
    return {button1Shown, button2Shown, presence == 3 || presence == 7,
            presence == 4 || presence == 7};
}

bool startupFlagSet(const std::string& flags, int position) {
    // Position 0 wraps to a huge index here, but the test of position below comes first.
    const auto i = static_cast<std::size_t>(position - 1);
    return position >= 1 && i < flags.size() && flags[i] == '1';
}

bool launchStartupItems(const std::string& flags, const std::function<bool()>& openDaylightMap,
                        const std::function<bool(int)>& launchAccessory) {
    if (startupFlagSet(flags, 5) && !openDaylightMap())
        return false;
    for (int n = 1; n <= kAccessoryCount; ++n)
        if (startupFlagSet(flags, n) && !launchAccessory(n))
            return false;
    return true;
}

std::string buttonLaunchFailure(int n) {
    return "Problem launching accessory " + std::to_string(n) + ". Try restarting ZARV";
}

std::string trayLaunchFailure(int n) {
    return "ZARV accessory " + std::to_string(n) + " could not be launched.";
}

}  // namespace zarv

// The persisted settings record and the working values of one run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zarv {

// Booleans in the settings record are 16-bit: -1 true, 0 false.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// Colours are 0x00BBGGRR; a value with the top bit set names a system colour.
using Colour = std::int32_t;
constexpr Colour kButtonFace = static_cast<Colour>(0x8000000F);

// Clock letters index AppSettings::clocks: A local, B GMT/UTC, C..G clocks 3 to 7.
enum ClockIndex : int { kClockA = 0, kClockB, kClockC, kClockD, kClockE, kClockF, kClockG };
constexpr int kClockCount = 7;

constexpr char letterOf(int clockIndex) {
    return static_cast<char>('A' + clockIndex);
}

struct ClockSlot {
    ClockSlot() = default;
    // Most clocks are written without a zone: one chosen before zones were kept.
    ClockSlot(std::string caption_, float gmtOffsetHours_, std::int16_t dstHours_,
              std::string zone_ = {})
        : caption(std::move(caption_)),
          gmtOffsetHours(gmtOffsetHours_),
          dstHours(dstHours_),
          zone(std::move(zone_)) {}

    std::string caption;  // UTF-8 in memory, at most 15 characters in the file
    // Hours from GMT. Clock B holds minus the local zone's offset, so that
    // local time + (dstHours + gmtOffsetHours) is GMT.
    float gmtOffsetHours = 0.0f;
    std::int16_t dstHours = 0;
    // The tz zone the clock follows ("Asia/Kathmandu"); empty for one chosen before the
    // zone was kept, whose caption then names it. Clocks A and B have none.
    std::string zone;
    // Daylight saving beyond dstHours' whole hours, in minutes: Lord Howe Island's summer
    // is 0 hours and 30 minutes (clock B: minus that). 0 for every other zone, and for a
    // file from before it was kept.
    std::int16_t dstExtraMinutes = 0;

    // The daylight-saving shift in minutes.
    int dstMinutes() const { return dstHours * 60 + dstExtraMinutes; }

    bool operator==(const ClockSlot& o) const {
        return caption == o.caption && gmtOffsetHours == o.gmtOffsetHours &&
               dstHours == o.dstHours && zone == o.zone && dstExtraMinutes == o.dstExtraMinutes;
    }
};

// How a setting is stored in its record of zarv.ini (see core/settings_records.def).
enum class SettingKind { Int16, Int32, Rgb, Single, Text, Tagged, Halves };

template <SettingKind>
struct SettingValue;
template <>
struct SettingValue<SettingKind::Int16> {
    using type = std::int16_t;
};
template <>
struct SettingValue<SettingKind::Int32> {
    using type = std::int32_t;
};
template <>
struct SettingValue<SettingKind::Rgb> {
    using type = Colour;
};
template <>
struct SettingValue<SettingKind::Single> {
    using type = float;
};
template <>
struct SettingValue<SettingKind::Text> {
    using type = std::string;  // UTF-8 in memory
};
template <>
struct SettingValue<SettingKind::Tagged> {
    using type = std::optional<std::string>;
};
template <>
struct SettingValue<SettingKind::Halves> {
    using type = std::string;
};

template <SettingKind K>
using SettingType = typename SettingValue<K>::type;

// The settings kept in zarv.ini; each field is declared by its record in
// core/settings_records.def, in file order.
struct AppSettings {
    std::array<ClockSlot, kClockCount> clocks{};

#define ZARV_SETTING(record, kind, name, default_) SettingType<SettingKind::kind> name{};
#include "core/settings_records.def"

    bool operator==(const AppSettings& o) const;
    bool operator!=(const AppSettings& o) const {
        return !(*this == o);
    }
};

// Context of the clock settings window.
struct ClockEdit {
    std::string letter;  // "B".."G", empty when no clock is being edited
    std::string caption;
    float gmtOffsetHours = 0.0f;
    std::int16_t dstHours = 0;
    std::string zone;  // the tz zone the clock follows; empty for none chosen
    std::int16_t dstExtraMinutes = 0;  // as ClockSlot's: Lord Howe Island's summer half hour
};

// Redraw requests for the analogue faces, consumed by the tick.
enum FaceRedraw : std::int16_t {
    kRedrawNone = 0,
    kRedrawClockApplied = 1,
    kRedrawEditedCleared = 2,
    kRedrawStyleChanged = 3,
};

// Working values of one run; never stored.
struct RunState {
    std::string appFolder;  // always ends with a path separator
    // Where the shipped files (the sounds) are read, with a trailing separator: the
    // installed data folder, or empty for appFolder itself (a portable program folder).
    std::string shippedFolder;
    ClockEdit clockEdit;
    std::int16_t faceRedraw = kRedrawNone;
    float menuAnchorX = 0.0f;
    std::int16_t accessoryPresence = 0;  // 0 none, 3, 4, or 7 for both
    std::int16_t autoCorrectState = 0;
    std::string updateServerBase;
    std::int16_t autoSetStatus = 0;
    std::int16_t timeSourceIndex = 0;
    std::int16_t linkAnimationFrame = 0;
    bool mapAutoScrollOff = false;
    // The last AutoSet run measured the clock and left it to network time.
    bool autoSetCheckedOnly = false;
    // How far the clock was from the time source at the last run ("0.042 s ahead").
    std::string autoSetOffset;
    // Why the last AutoSet run did not set the clock (the host and the reason); empty
    // when it did, or only measured.
    std::string autoSetRefusal;
};

}  // namespace zarv

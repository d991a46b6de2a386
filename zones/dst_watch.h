// Clocks that notice when daylight saving changes under them. A clock keeps a fixed
// offset and DST hour; this compares them with what the time zone database says the
// clock's place keeps now: clock B with the computer's own zone, clocks C to G with the
// zone of the place their caption names. It only tells: nothing here changes a clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/state.h"
#include "core/tick.h"
#include "platform/zone_clock.h"

namespace zarv {

// What a zone keeps at one instant, in minutes east of GMT. Its standard offset is the
// smaller of the offsets it keeps on 1 January and 1 July (00:00 UTC) of that year, so
// that DST is what summer adds (Dublin's and Morocco's winter are not a negative DST).
struct ZoneNow {
    int offsetMinutes = 0;
    int standardMinutes = 0;
    int dstMinutes() const { return offsetMinutes - standardMinutes; }
    bool operator==(const ZoneNow& o) const {
        return offsetMinutes == o.offsetMinutes && standardMinutes == o.standardMinutes;
    }
};

// The zone `zoneId` at `utcSeconds`; nullopt when the database does not know it.
std::optional<ZoneNow> zoneNow(const ZoneClock& zones, const std::string& zoneId,
                               std::int64_t utcSeconds);
// The computer's own zone at `utcSeconds`.
ZoneNow computerZoneNow(const ZoneClock& zones, std::int64_t utcSeconds);

// What a clock's settings must hold to keep a zone's time: the standard offset and the DST
// hour, as the clock settings window shows them (London in summer: +0 and DST +1). DST that
// is not whole hours (Lord Howe Island's half hour) or below the standard offset (a
// standard time suspended, as Morocco's in Ramadan) goes into the offset with DST 0.
struct ZoneSetting {
    float offsetHours = 0.0f;
    std::int16_t dstHours = 0;
    bool operator==(const ZoneSetting& o) const {
        return offsetHours == o.offsetHours && dstHours == o.dstHours;
    }
};
ZoneSetting settingFor(const ZoneNow& zone);

// The zone a clock is pointed at, in minutes east of GMT, as the tick computes it (ties
// to even): clocks C to G their own offset plus DST; clock B the local zone it takes,
// which is minus what it stores.
int zoneMinutesOf(int clockIndex, float gmtOffsetHours, std::int16_t dstHours);

// "GMT", "GMT+1", "GMT-3:30", "GMT+5:45".
std::string gmtText(int minutes);

struct ClockCheck {
    bool checked = false;  // a clock with a zone to compare with: B, or a known place
    bool stale = false;    // it keeps another offset than its zone does now
    std::string place;     // the caption that named the place (empty for clock B)
    ZoneNow zone;          // what the zone keeps now
    int clockMinutes = 0;  // the zone the clock is pointed at (zoneMinutesOf)
    // For a stale clock: the tooltip sentence, the offer the clock settings window makes
    // and what the one-click mend puts into the window's hour, minute and DST boxes (for
    // clock B the local zone, which Apply stores negated).
    std::string tooltip;
    std::string offer;
    ZoneSetting mend;

    bool operator==(const ClockCheck& o) const {
        return checked == o.checked && stale == o.stale && place == o.place && zone == o.zone &&
               clockMinutes == o.clockMinutes;
    }
    bool operator!=(const ClockCheck& o) const { return !(*this == o); }
};

// Compares clock `clockIndex` (B to G), captioned `caption` and pointed at the zone of
// `clockMinutes`, with its zone at `utcSeconds`. Clock A, and clocks C to G whose caption
// is no place with a zone, are not checked.
ClockCheck checkZone(int clockIndex, const std::string& caption, int clockMinutes,
                     const ZoneClock& zones, std::int64_t utcSeconds);
// The same for a stored clock.
ClockCheck checkClock(int clockIndex, const ClockSlot& slot, const ZoneClock& zones,
                      std::int64_t utcSeconds);

// Keeps the checks of all seven clocks current at next to no cost: the tick hands in its
// local time and the stored clocks every second, and the zones are looked up only when
// the local time has entered another half hour or a clock's stored zone or caption has
// changed. A change of the computer's own daylight saving moves the local time, so it is
// seen at once; another zone's change is seen within the half hour.
class DstWatch {
public:
    explicit DstWatch(const ZoneClock* zones) : zones_(zones) {}

    // True when the checks came out differently from the last ones.
    bool tick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks);
    const std::array<ClockCheck, kClockCount>& checks() const { return checks_; }
    // How many times the zones were looked up.
    int lookups() const { return lookups_; }

private:
    struct HalfHour {
        int date = -1;  // yyyymmdd
        int half = -1;  // hour x 2, + 1 from minute 30
        bool operator==(const HalfHour& o) const { return date == o.date && half == o.half; }
    };

    const ZoneClock* zones_;
    HalfHour checkedAt_;
    std::array<ClockSlot, kClockCount> checkedClocks_{};
    std::array<ClockCheck, kClockCount> checks_{};
    int lookups_ = 0;
};

}  // namespace zarv

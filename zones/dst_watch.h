// Clocks that notice when daylight saving changes under them. A clock keeps a fixed
// offset and DST hour; this compares them with what the time zone database says the
// clock's place keeps now: clock B with the computer's own zone, clocks C to G with the
// zone of the place their caption names. It only tells: nothing here changes a clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tick.h"
#include "core/translatable.h"
#include "ports/zone_clock.h"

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

// What a clock's settings must hold to keep a zone's time: the standard offset and the DST,
// as the clock settings window shows them (London in summer: +0 and DST +1; Lord Howe
// Island in summer: +10:30 and DST +0:30). DST that is not whole half hours or below the
// standard offset (a standard time suspended, as Morocco's in Ramadan) goes into the offset
// with DST 0.
struct ZoneSetting {
    float offsetHours = 0.0f;
    std::int16_t dstHours = 0;
    std::int16_t dstExtraMinutes = 0;  // beyond the whole hours: 30 for Lord Howe's summer
    bool operator==(const ZoneSetting& o) const {
        return offsetHours == o.offsetHours && dstHours == o.dstHours &&
               dstExtraMinutes == o.dstExtraMinutes;
    }
};
ZoneSetting settingFor(const ZoneNow& zone);

// How much a zone's clocks go forward in its summer, in minutes: the difference of the
// offsets it keeps on 1 January and 1 July of the year of `utcSeconds` (60 for London, 30
// for Lord Howe Island, 0 for Tokyo); nullopt for a zone the database does not know.
std::optional<int> summerShiftMinutes(const ZoneClock& zones, const std::string& zoneId,
                                      std::int64_t utcSeconds);

// The same for the computer's own zone.
int computerSummerShiftMinutes(const ZoneClock& zones, std::int64_t utcSeconds);

// "0", "+1", "-1", "+0:30", "-0:30": a DST of `minutes` as the offers and the DST box say it.
std::string dstText(int minutes);

// The zone a clock is pointed at, in minutes east of GMT, as the tick computes it (ties
// to even): clocks C to G their own offset plus DST; clock B the local zone it takes,
// which is minus what it stores.
int zoneMinutesOf(int clockIndex, float gmtOffsetHours, std::int16_t dstHours,
                  std::int16_t dstExtraMinutes = 0);
// The same for a stored clock.
int zoneMinutesOf(int clockIndex, const ClockSlot& slot);

// "GMT", "GMT+1", "GMT-3:30", "GMT+5:45".
std::string gmtText(int minutes);

// The patterns of the warnings a clock on the wrong time gives (its caption's tooltip, the
// settings window's offer and the zone it follows), for the window that translates them
// (forms::trComposed).
inline constexpr const char* kComputerZoneTip = ZARV_TRANSLATE_NOOP(
    "zarv",
    "Your computer's time zone is on %1 now but this clock takes it as %2; double-click the "
    "clock and click \"Put Right\" to mend it.");
inline constexpr const char* kComputerZoneOffer = ZARV_TRANSLATE_NOOP(
    "zarv", "Your computer's time zone is on %1 now. Put Right sets %2 with DST %3.");
inline constexpr const char* kPlaceTip = ZARV_TRANSLATE_NOOP(
    "zarv",
    "%1 is on %2 now but this clock is set to %3; double-click the clock and click \"Put "
    "Right\" to mend it.");
inline constexpr const char* kPlaceOffer =
    ZARV_TRANSLATE_NOOP("zarv", "%1 is on %2 now. Put Right sets %3 with DST %4.");
inline constexpr const char* kPlaceAndGmtTip = ZARV_TRANSLATE_NOOP(
    "zarv",
    "%1 is on %2 now but this clock shows %3, as the GMT / UTC clock is wrong; double-click "
    "the clock and click \"Put Right\" to mend both.");
inline constexpr const char* kPlaceAndGmtOffer = ZARV_TRANSLATE_NOOP(
    "zarv",
    "%1 is on %2 now; the GMT / UTC clock is wrong. Put Right mends it and sets %3 with DST %4.");
inline constexpr const char* kGmtOnlyTip = ZARV_TRANSLATE_NOOP(
    "zarv",
    "%1 is on %2 now but this clock shows %3, as the GMT / UTC clock is wrong; double-click "
    "the clock and click \"Put Right\" to mend the GMT / UTC clock.");
inline constexpr const char* kGmtOnlyOffer = ZARV_TRANSLATE_NOOP(
    "zarv", "%1 is on %2 now; the GMT / UTC clock is wrong. Put Right mends it.");
inline constexpr const char* kWatchNoPlace =
    ZARV_TRANSLATE_NOOP("zarv", "not watched: ZARV knows no place of this name");
inline constexpr const char* kWatchNoZone =
    ZARV_TRANSLATE_NOOP("zarv", "not watched: this computer lacks %1");
inline constexpr const char* kWatchFollows = ZARV_TRANSLATE_NOOP("zarv", "follows %1");
inline const std::vector<const char*> kClockWarningTexts = {
    kComputerZoneTip, kComputerZoneOffer, kPlaceAndGmtTip, kPlaceAndGmtOffer, kGmtOnlyTip,
    kGmtOnlyOffer,    kPlaceTip,          kPlaceOffer,     kWatchNoZone,      kWatchFollows};

// How far the GMT clock is out: every world clock is shown through it (local time plus
// clock B's correction plus its own offset), so while it is out they all are.
struct GmtState {
    int errorMinutes = 0;  // the computer's zone now minus the zone clock B takes
    ZoneSetting mend;      // the computer's zone as clock B's boxes take it
    bool operator==(const GmtState& o) const {
        return errorMinutes == o.errorMinutes && mend == o.mend;
    }
};
GmtState gmtStateOf(const ClockSlot& gmtClock, const ZoneClock& zones, std::int64_t utcSeconds);

struct ClockCheck {
    bool checked = false;  // a clock with a zone to compare with: B, or a known place
    // It shows another time than its zone keeps now. A clock C to G is judged by the
    // time it shows, through the GMT clock: with the GMT clock an hour out, a clock set
    // to its place's offset shows a wrong time, and one set an hour off may show the
    // right one. Clocks whose caption names no place are stale only through the GMT clock.
    bool stale = false;
    std::string place;     // the caption that named the place (empty for clock B)
    std::string zoneId;    // the zone a clock C to G follows: its own, or its caption's place's
    ZoneNow zone;          // what the zone keeps now
    int clockMinutes = 0;  // the zone the clock is pointed at (zoneMinutesOf)
    int shownMinutes = 0;  // the zone whose time it shows, through the GMT clock
    // For a stale clock: the tooltip sentence, the offer the clock settings window makes
    // and what the one-click mend puts into the window's hour, minute and DST boxes (for
    // clock B the local zone, which Apply stores negated).
    std::string tooltip;
    std::string offer;
    ZoneSetting mend;
    bool mendsClock = false;  // Put Right changes this clock's own setting
    // Put Right first sets the GMT clock to the computer's zone (`gmtMend`, as clock B's
    // boxes take it): the clock shows a wrong time because the GMT clock is out.
    bool mendsGmt = false;
    ZoneSetting gmtMend;

    bool operator==(const ClockCheck& o) const {
        return checked == o.checked && stale == o.stale && place == o.place && zoneId == o.zoneId &&
               zone == o.zone && clockMinutes == o.clockMinutes && shownMinutes == o.shownMinutes &&
               mendsGmt == o.mendsGmt;
    }
    bool operator!=(const ClockCheck& o) const { return !(*this == o); }
};

// The zone a clock C to G follows: the one stored with it, or for a clock stored before
// zones were kept the zone of the place its caption names. Empty for none.
std::string followedZone(const ClockSlot& slot);

// Compares clock `clockIndex` (B to G), captioned `caption`, following the zone `zoneId`
// (the caption's place when empty) and pointed at the zone of `clockMinutes`, with its
// zone at `utcSeconds`; `gmt` tells how far the GMT clock is out (ignored for clock B
// itself). Clock A is not checked; clocks C to G without a zone only through the GMT clock.
ClockCheck checkZone(int clockIndex, const std::string& caption, const std::string& zoneId,
                     int clockMinutes, const GmtState& gmt, const ZoneClock& zones,
                     std::int64_t utcSeconds);
// The same following the zone the caption names.
ClockCheck checkZone(int clockIndex, const std::string& caption, int clockMinutes,
                     const GmtState& gmt, const ZoneClock& zones, std::int64_t utcSeconds);
// The same for a stored clock, with the GMT clock `gmtClock`.
ClockCheck checkClock(int clockIndex, const ClockSlot& slot, const ClockSlot& gmtClock,
                      const ZoneClock& zones, std::int64_t utcSeconds);
// The same with a GMT clock that is right.
ClockCheck checkClock(int clockIndex, const ClockSlot& slot, const ZoneClock& zones,
                      std::int64_t utcSeconds);

// Keeps the checks of all seven clocks current at next to no cost. The tick hands in its
// local time and the stored clocks every second; the zones are looked up again only when
// the next instant comes at which a watched zone changes its offset (as the tz database
// plans it), when the computer's own zone moves (the local time handed in stands at
// another offset from UTC, or its zone is another one of the same offset), when the
// computer's clock went back, at a new year (the
// standard offsets are the year's), or when a stored clock changed. An ordinary tick
// compares a few numbers and looks nothing up.
class DstWatch {
public:
    explicit DstWatch(const ZoneClock* zones) : zones_(zones) {}

    // True when the checks came out differently from the last ones.
    bool tick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks);
    const std::array<ClockCheck, kClockCount>& checks() const { return checks_; }
    // How many times the zones were looked up.
    int lookups() const { return lookups_; }
    // The UTC instant at which the zones are looked up next, unless something else
    // comes first.
    std::int64_t nextCheck() const { return nextCheck_; }

private:
    // The next instant to look the zones up, after a check at `utc`.
    void plan(std::int64_t utc);

    const ZoneClock* zones_;
    bool checked_ = false;
    std::int64_t checkedUtc_ = 0;
    std::int64_t nextCheck_ = 0;
    int localOffsetMinutes_ = 0;  // the local time's offset from UTC at the last check
    std::string localZoneId_;     // the computer's zone at the last check
    std::array<ClockSlot, kClockCount> checkedClocks_{};
    std::array<ClockCheck, kClockCount> checks_{};
    int lookups_ = 0;
};

}  // namespace zarv

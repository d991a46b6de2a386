#include "zones/dst_watch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/clock_math.h"
#include "zones/place_zones.h"

namespace zarv {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t yearOf(std::int64_t utcSeconds) {
    std::int64_t z =
        (utcSeconds >= 0 ? utcSeconds : utcSeconds - (kSecondsPerDay - 1)) / kSecondsPerDay +
        719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    return mp >= 10 ? y + 1 : y;  // March-based years: January and February are the next
}

// The instants whose offsets decide a zone's standard offset: 1 January and 1 July,
// 00:00 UTC, of the year of `utcSeconds`.
std::array<std::int64_t, 2> standardProbes(std::int64_t utcSeconds) {
    const std::int64_t y = yearOf(utcSeconds);
    return {daysFromCivil(y, 1, 1) * kSecondsPerDay, daysFromCivil(y, 7, 1) * kSecondsPerDay};
}

int toMinutes(int seconds) {
    // Zones keep whole minutes; a stray second count is rounded to the nearest minute.
    return static_cast<int>(roundHalfEven(seconds / 60.0));
}

// The same stored zones and captions; offsets compared by their bits, so that a stored
// NaN counts as unchanged rather than as a change at every tick.
bool sameClocks(const std::array<ClockSlot, kClockCount>& a,
                const std::array<ClockSlot, kClockCount>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].caption != b[i].caption || a[i].zone != b[i].zone ||
            a[i].dstHours != b[i].dstHours || a[i].dstExtraMinutes != b[i].dstExtraMinutes ||
            std::memcmp(&a[i].gmtOffsetHours, &b[i].gmtOffsetHours, sizeof(float)) != 0)
            return false;
    return true;
}

}  // namespace

std::string dstText(int minutes) {
    const int a = std::abs(minutes);
    std::string text = (minutes > 0 ? "+" : minutes < 0 ? "-" : "") + std::to_string(a / 60);
    if (a % 60 != 0)
        text += (a % 60 < 10 ? ":0" : ":") + std::to_string(a % 60);
    return text;
}

std::optional<int> summerShiftMinutes(const ZoneClock& zones, const std::string& zoneId,
                                      std::int64_t utcSeconds) {
    const auto [january, july] = standardProbes(utcSeconds);
    const std::optional<int> a = zones.offsetAt(zoneId, january);
    const std::optional<int> b = zones.offsetAt(zoneId, july);
    if (!a || !b)
        return std::nullopt;
    return std::abs(toMinutes(*a) - toMinutes(*b));
}

int computerSummerShiftMinutes(const ZoneClock& zones, std::int64_t utcSeconds) {
    const auto [january, july] = standardProbes(utcSeconds);
    return std::abs(toMinutes(zones.localOffsetAt(january)) - toMinutes(zones.localOffsetAt(july)));
}

std::optional<ZoneNow> zoneNow(const ZoneClock& zones, const std::string& zoneId,
                               std::int64_t utcSeconds) {
    const std::optional<int> now = zones.offsetAt(zoneId, utcSeconds);
    if (!now)
        return std::nullopt;
    const auto [january, july] = standardProbes(utcSeconds);
    const int a = toMinutes(zones.offsetAt(zoneId, january).value_or(*now));
    const int b = toMinutes(zones.offsetAt(zoneId, july).value_or(*now));
    return ZoneNow{toMinutes(*now), std::min(a, b)};
}

ZoneNow computerZoneNow(const ZoneClock& zones, std::int64_t utcSeconds) {
    const auto [january, july] = standardProbes(utcSeconds);
    return ZoneNow{
        toMinutes(zones.localOffsetAt(utcSeconds)),
        std::min(toMinutes(zones.localOffsetAt(january)), toMinutes(zones.localOffsetAt(july)))};
}

ZoneSetting settingFor(const ZoneNow& zone) {
    const int dst = zone.dstMinutes();
    if (dst < 0 || dst % 30 != 0)
        return {static_cast<float>(zone.offsetMinutes) / 60.0f, 0, 0};
    // Quarter hours and half hours are exact in a float: 5.75, -9.5.
    return {static_cast<float>(zone.standardMinutes) / 60.0f, static_cast<std::int16_t>(dst / 60),
            static_cast<std::int16_t>(dst % 60)};
}

int zoneMinutesOf(int clockIndex, float gmtOffsetHours, std::int16_t dstHours,
                  std::int16_t dstExtraMinutes) {
    const int correction = zoneCorrectionMinutes(gmtOffsetHours, dstHours, dstExtraMinutes);
    return clockIndex == kClockB ? -correction : correction;
}

int zoneMinutesOf(int clockIndex, const ClockSlot& slot) {
    return zoneMinutesOf(clockIndex, slot.gmtOffsetHours, slot.dstHours, slot.dstExtraMinutes);
}

std::string gmtText(int minutes) {
    if (minutes == 0)
        return "GMT";
    const int a = std::abs(minutes);
    std::string text = (minutes < 0 ? "GMT-" : "GMT+") + std::to_string(a / 60);
    if (a % 60 != 0) {
        const int m = a % 60;
        text += (m < 10 ? ":0" : ":") + std::to_string(m);
    }
    return text;
}

GmtState gmtStateOf(const ClockSlot& gmtClock, const ZoneClock& zones, std::int64_t utcSeconds) {
    const ZoneNow local = computerZoneNow(zones, utcSeconds);
    return GmtState{
        local.offsetMinutes - zoneMinutesOf(kClockB, gmtClock),
        settingFor(local)};
}

namespace {

std::string mendsText(const ZoneSetting& mend) {
    return gmtText(static_cast<int>(roundHalfEven(mend.offsetHours * 60.0)));
}

// The DST a mend sets, with its minutes beyond the whole hours.
std::string mendsDst(const ZoneSetting& mend) {
    return dstText(mend.dstHours * 60 + mend.dstExtraMinutes);
}

// The GMT clock against the computer's own zone.
void judgeGmtClock(ClockCheck& c) {
    const std::string now = gmtText(c.zone.offsetMinutes);
    c.tooltip = fillIn(kComputerZoneTip, {now, gmtText(c.clockMinutes)});
    c.offer = fillIn(kComputerZoneOffer, {now, mendsText(c.mend), mendsDst(c.mend)});
}

// A clock on a place, shown through the GMT clock that is `gmtError` minutes out.
void judgePlaceClock(ClockCheck& c, int gmtError) {
    const std::string now = gmtText(c.zone.offsetMinutes);
    if (gmtError == 0) {
        c.tooltip = fillIn(kPlaceTip, {c.place, now, gmtText(c.clockMinutes)});
        c.offer = fillIn(kPlaceOffer, {c.place, now, mendsText(c.mend), mendsDst(c.mend)});
        return;
    }
    if (c.mendsClock) {
        c.tooltip = fillIn(kPlaceAndGmtTip, {c.place, now, gmtText(c.shownMinutes)});
        c.offer =
            fillIn(kPlaceAndGmtOffer, {c.place, now, mendsText(c.mend), mendsDst(c.mend)});
    } else {
        c.tooltip = fillIn(kGmtOnlyTip, {c.place, now, gmtText(c.shownMinutes)});
        c.offer = fillIn(kGmtOnlyOffer, {c.place, now});
    }
}

}  // namespace

std::string followedZone(const ClockSlot& slot) {
    return slot.zone.empty() ? zoneOfPlace(slot.caption) : slot.zone;
}

ClockCheck checkZone(int clockIndex, const std::string& caption, int clockMinutes,
                     const GmtState& gmt, const ZoneClock& zones, std::int64_t utcSeconds) {
    return checkZone(clockIndex, caption, std::string(), clockMinutes, gmt, zones, utcSeconds);
}

ClockCheck checkZone(int clockIndex, const std::string& caption, const std::string& zoneId,
                     int clockMinutes, const GmtState& gmt, const ZoneClock& zones,
                     std::int64_t utcSeconds) {
    ClockCheck c;
    c.clockMinutes = clockMinutes;
    c.shownMinutes = clockMinutes;
    if (clockIndex == kClockB) {
        c.checked = true;
        c.zone = computerZoneNow(zones, utcSeconds);
        c.stale = clockMinutes != c.zone.offsetMinutes;
        if (c.stale) {
            c.mend = settingFor(c.zone);
            c.mendsClock = true;
            judgeGmtClock(c);
        }
        return c;
    }
    if (clockIndex <= kClockB || clockIndex >= kClockCount)
        return c;
    c.shownMinutes = clockMinutes + gmt.errorMinutes;
    c.mendsGmt = gmt.errorMinutes != 0;
    c.gmtMend = gmt.mend;
    c.zoneId = zoneId.empty() ? zoneOfPlace(caption) : zoneId;
    const std::optional<ZoneNow> z =
        c.zoneId.empty() ? std::nullopt : zoneNow(zones, c.zoneId, utcSeconds);
    if (!z) {
        // No place to compare with: wrong only as far as the GMT clock is.
        c.stale = c.mendsGmt;
        if (c.stale) {
            c.tooltip = ZARV_TRANSLATE_NOOP(
                "zarv",
                "The GMT / UTC clock is wrong, and this clock with it; double-click the clock and "
                "click \"Put Right\" to mend the GMT / UTC clock.");
            c.offer = ZARV_TRANSLATE_NOOP(
                "zarv",
                "The GMT / UTC clock is wrong, and every clock with it. Put Right mends it.");
        }
        return c;
    }
    c.checked = true;
    // A caption that is blank names the clock by its zone.
    c.place = caption.find_first_not_of(' ') == std::string::npos ? c.zoneId : caption;
    c.zone = *z;
    c.stale = c.shownMinutes != c.zone.offsetMinutes;
    if (!c.stale)
        return c;
    c.mendsClock = clockMinutes != c.zone.offsetMinutes;
    c.mend = settingFor(c.zone);
    judgePlaceClock(c, gmt.errorMinutes);
    return c;
}

ClockCheck checkClock(int clockIndex, const ClockSlot& slot, const ClockSlot& gmtClock,
                      const ZoneClock& zones, std::int64_t utcSeconds) {
    const GmtState gmt =
        clockIndex == kClockB ? GmtState{} : gmtStateOf(gmtClock, zones, utcSeconds);
    return checkZone(clockIndex, slot.caption, slot.zone,
                     zoneMinutesOf(clockIndex, slot), gmt, zones,
                     utcSeconds);
}

ClockCheck checkClock(int clockIndex, const ClockSlot& slot, const ZoneClock& zones,
                      std::int64_t utcSeconds) {
    return checkZone(clockIndex, slot.caption, slot.zone,
                     zoneMinutesOf(clockIndex, slot), GmtState{},
                     zones, utcSeconds);
}

bool DstWatch::tick(const LocalTime& now, const std::array<ClockSlot, kClockCount>& clocks) {
    if (!zones_)
        return false;
    const std::int64_t utc = zones_->utcNow();
    const std::int64_t local = daysFromCivil(now.year, now.month, now.day) * kSecondsPerDay +
                               now.hour * 3600 + now.minute * 60 + now.second;
    // The tick read its local time a moment before: the offset to the nearest minute.
    const int localOffset = toMinutes(static_cast<int>(local - utc));
    // A move to a zone of the same offset now (Berlin to Lagos in winter) moves no clock
    // hand, but the GMT clock's summer hour and the next change are the new zone's.
    std::string localZone = zones_->localZoneId();
    if (checked_ && utc < nextCheck_ && utc >= checkedUtc_ && localOffset == localOffsetMinutes_ &&
        localZone == localZoneId_ && sameClocks(clocks, checkedClocks_))
        return false;
    checked_ = true;
    checkedUtc_ = utc;
    localOffsetMinutes_ = localOffset;
    localZoneId_ = std::move(localZone);
    checkedClocks_ = clocks;
    ++lookups_;
    bool changed = false;
    const GmtState gmt = gmtStateOf(clocks[kClockB], *zones_, utc);
    for (int i = kClockB; i < kClockCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const ClockSlot& slot = clocks[n];
        ClockCheck c =
            checkZone(i, slot.caption, slot.zone,
                      zoneMinutesOf(i, slot), gmt, *zones_, utc);
        if (c != checks_[n])
            changed = true;
        checks_[n] = std::move(c);
    }
    plan(utc);
    return changed;
}

void DstWatch::plan(std::int64_t utc) {
    // The new year: the standard offsets are decided on that year's days.
    nextCheck_ = daysFromCivil(yearOf(utc) + 1, 1, 1) * kSecondsPerDay;
    // The computer's own changes move the local time, which the tick sees at once.
    for (int i = kClockC; i < kClockCount; ++i) {
        const std::string& zone = checks_[static_cast<std::size_t>(i)].zoneId;
        if (zone.empty())
            continue;
        if (const std::optional<std::int64_t> at = zones_->nextChangeAfter(zone, utc))
            nextCheck_ = std::min(nextCheck_, *at);
    }
}

}  // namespace zarv

#include "timesync/time_reading.h"

#include "timesync/autoset_rules.h"
#include "timesync/sntp.h"

namespace zarv {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;  // 0..399
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // 0..146096
    return era * 146097 + doe - 719468;
}

}  // namespace

std::int64_t reducedToNearestDay(std::int64_t offsetNs) {
    const std::int64_t half = kNsPerDay / 2;
    return offsetNs - floorDiv(offsetNs + half, kNsPerDay) * kNsPerDay;  // -12 h .. +12 h
}

std::int64_t TimeReading::offsetNs() const {
    const std::int64_t raw = sourceUtcNs - localUtcNs;
    return hasDate ? raw : reducedToNearestDay(raw);
}

std::optional<TimeReading> readingFromDateLine(const std::string& line, std::int64_t sentUtcNs,
                                               std::int64_t receivedUtcNs,
                                               const std::string& source) {
    if (!looksLikeDateReply(line))
        return std::nullopt;
    // Read as the slot whose date is believed: whether a date is used is decided here.
    const ReplyFields fields = readReplyFields(line, 4);
    const std::optional<WallTime> time = readReplyTime(fields.timeText);
    if (!time)
        return std::nullopt;

    TimeReading r;
    r.source = source;
    r.precisionNs = kNsPerSecond;
    r.delayNs = receivedUtcNs - sentUtcNs;
    if (r.delayNs < 0)
        r.delayNs = 0;
    r.localUtcNs = sentUtcNs + r.delayNs / 2;

    // Seconds of the UTC day, before the day is known; may leave 0..86399 by the zone.
    const std::int64_t secondOfDay = time->hour * 3600 + time->minute * 60 + time->second +
                                     std::int64_t{zoneCorrectionHours(fields.zone)} * 3600;
    const std::int64_t middle = kNsPerSecond / 2;
    const std::optional<CivilDate> date =
        fields.dateUsable ? readDateText(fields.dateText) : std::nullopt;
    if (date) {
        r.hasDate = true;
        const std::int64_t days = daysFromCivil(date->year, date->month, date->day);
        r.sourceUtcNs = (days * 86400 + secondOfDay) * kNsPerSecond + middle;
    } else {
        // The local UTC date; the offset is reduced to the nearest day afterwards.
        r.hasDate = false;
        const std::int64_t days = floorDiv(r.localUtcNs, kNsPerDay);
        r.sourceUtcNs = (days * 86400 + secondOfDay) * kNsPerSecond + middle;
    }
    return r;
}

TimeReading readingFromSntp(const SntpReading& reading, std::int64_t receivedUtcNs,
                            const std::string& source) {
    TimeReading r;
    r.localUtcNs = receivedUtcNs;
    r.sourceUtcNs = receivedUtcNs + reading.offsetNs;
    r.delayNs = reading.delayNs;
    r.source = source;
    // Never finer than a microsecond: what the clock is stepped in.
    r.precisionNs = reading.precisionNs < 1000 ? 1000 : reading.precisionNs;
    if (r.precisionNs >= kNsPerSecond)
        r.precisionNs = kNsPerSecond - 1;  // still a packet's time, shown to the ms
    r.hasDate = true;
    r.leap = reading.leap;
    return r;
}

}  // namespace zarv

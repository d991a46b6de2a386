// Offsets of time zones from the computer's time zone database. Plain C++, so the
// windows' logic can ask for them; the real driver is in qt_zone_clock.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zarv {

class ZoneClock {
public:
    virtual ~ZoneClock() = default;
    // Seconds since 1970-01-01 00:00 UTC, now.
    virtual std::int64_t utcNow() const = 0;
    // Seconds east of UTC that the IANA zone `zoneId` ("Europe/London") keeps at the
    // instant `utcSeconds`; nullopt when the database does not know the zone.
    virtual std::optional<int> offsetAt(const std::string& zoneId,
                                        std::int64_t utcSeconds) const = 0;
    // Seconds east of UTC that the computer's local time keeps at `utcSeconds`.
    virtual int localOffsetAt(std::int64_t utcSeconds) const = 0;
    // The first instant after `utcSeconds` at which the zone `zoneId` changes its offset;
    // nullopt when it keeps its offset from then on or is unknown.
    virtual std::optional<std::int64_t> nextChangeAfter(const std::string& zoneId,
                                                        std::int64_t utcSeconds) const = 0;
    // The name of the computer's own zone as its settings say it now ("Europe/Berlin"), so
    // that a move to another zone of the same offset is seen; empty when it is not known.
    // Cheap enough to ask once a second.
    virtual std::string localZoneId() const { return {}; }
};

}  // namespace zarv

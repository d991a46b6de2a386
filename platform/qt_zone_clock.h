// Zone offsets from Qt's time zone support (the system's tz database on Linux).
#pragma once

#include "ports/zone_clock.h"

namespace zarv {

class QtZoneClock final : public ZoneClock {
public:
    std::int64_t utcNow() const override;
    std::optional<int> offsetAt(const std::string& zoneId, std::int64_t utcSeconds) const override;
    // The local time the clock window shows, so the two always agree.
    int localOffsetAt(std::int64_t utcSeconds) const override;
    std::optional<std::int64_t> nextChangeAfter(const std::string& zoneId,
                                                std::int64_t utcSeconds) const override;
    // TZ, else the zone /etc/localtime names; Qt reads the file again only when it changed.
    std::string localZoneId() const override;
};

}  // namespace zarv

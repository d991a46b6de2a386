// A time zone database for tests: a settable "now" and a few zones, each an offset and
// the instants at which it changes. The computer's own zone is one of them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ports/zone_clock.h"

namespace zarv {

class FakeZoneClock final : public ZoneClock {
public:
    struct Zone {
        int offsetSeconds = 0;                              // before the first change
        std::vector<std::pair<std::int64_t, int>> changes;  // (UTC instant, offset from then on)
    };

    std::int64_t now = 0;
    std::map<std::string, Zone> zones;
    std::string localZone;  // the computer's zone: a key of `zones`; none is UTC
    mutable int lookups = 0;

    std::int64_t utcNow() const override { return now; }
    std::optional<int> offsetAt(const std::string& zoneId, std::int64_t utc) const override {
        ++lookups;
        const auto it = zones.find(zoneId);
        if (it == zones.end())
            return std::nullopt;
        int offset = it->second.offsetSeconds;
        for (const auto& [at, o] : it->second.changes)
            if (utc >= at)
                offset = o;
        return offset;
    }
    std::optional<std::int64_t> nextChangeAfter(const std::string& zoneId,
                                                std::int64_t utc) const override {
        const auto it = zones.find(zoneId);
        if (it == zones.end())
            return std::nullopt;
        const int before = offsetAt(zoneId, utc).value_or(0);
        --lookups;
        for (const auto& [at, o] : it->second.changes)
            if (at > utc && o != before)
                return at;
        return std::nullopt;
    }
    std::string localZoneId() const override { return localZone; }
    int localOffsetAt(std::int64_t utc) const override {
        ++lookups;
        if (localZone.empty())
            return 0;
        return offsetAt(localZone, utc).value_or(0);
    }
};

}  // namespace zarv

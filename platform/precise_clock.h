// The computer's clocks to the nanosecond: the wall clock, which anyone may step, and the
// monotonic clock, which only runs forwards, for the time between two moments.
#pragma once

#include <cstdint>

#include "ports/precise_clock.h"

namespace zarv {

// CLOCK_REALTIME: nanoseconds since 1970-01-01 UTC.
std::int64_t wallClockNs();
// CLOCK_MONOTONIC: nanoseconds since some moment after boot.
std::int64_t monotonicClockNs();

// PreciseClock over those two and the tz database's idea of the computer's zone.
class SystemPreciseClock final : public PreciseClock {
public:
    std::int64_t utcNowNs() const override { return wallClockNs(); }
    std::int64_t monotonicNs() const override { return monotonicClockNs(); }
    LocalTime localAt(std::int64_t utcNs) const override;
};

}  // namespace zarv

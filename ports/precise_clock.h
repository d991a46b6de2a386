// The computer's clocks to the nanosecond, for measuring against a time source: the
// wall clock, which anyone may step, a monotonic clock for the time between two moments,
// and the computer's local time at a UTC instant, for what a person reads. Plain C++; the
// real driver is in platform/precise_clock.h, tests hand in a settable one.
#pragma once

#include <cstdint>

namespace zarv {

struct LocalTime;  // core/tick.h: this folder sits below core/

class PreciseClock {
public:
    virtual ~PreciseClock() = default;
    // Nanoseconds since 1970-01-01 UTC.
    virtual std::int64_t utcNowNs() const = 0;
    // Nanoseconds since some moment; never steps.
    virtual std::int64_t monotonicNs() const = 0;
    // The computer's local time at `utcNs` (its whole second).
    virtual LocalTime localAt(std::int64_t utcNs) const = 0;
};

}  // namespace zarv

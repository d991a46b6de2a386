// A computer's clocks for logic tests: a wall clock that the program may step, a
// monotonic clock that only the test moves, and the local zone as its offset from UTC at
// each instant. Steps asked of it are recorded, and move the wall clock when answered
// with success, as the real clock would move.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/tick.h"
#include "support/utc_time.h"
#include "timesync/time_path.h"

namespace zarv {

struct SimulatedClock {
    static constexpr std::int64_t kSecond = 1000000000;

    std::int64_t utcNs = 0;
    std::int64_t monotonicNs = 5000 * kSecond;  // some moment after boot
    // Seconds east of UTC of the computer's zone at a UTC instant (seconds since 1970).
    std::function<int(std::int64_t)> zoneOffset = [](std::int64_t) { return 0; };
    std::vector<std::int64_t> steps;  // ns, positive forwards
    ClockAnswer answer;

    // Both clocks run on by `ns`.
    void advance(std::int64_t ns) {
        utcNs += ns;
        monotonicNs += ns;
    }
    void setUtc(int year, int month, int day, int hour, int minute, int second,
                std::int64_t nanos = 0) {
        utcNs = utcSeconds(year, month, day, hour, minute, second) * kSecond + nanos;
    }

    LocalTime localAt(std::int64_t ns) const {
        const std::int64_t s = ns / kSecond - (ns % kSecond < 0 ? 1 : 0);
        return timeOfSeconds(s + zoneOffset(s));
    }

    ClockAnswer stepBy(std::int64_t offsetNs) {
        steps.push_back(offsetNs);
        if (answer.ok())
            utcNs += offsetNs;
        return answer;
    }

    // The clock hooks of the internet functions or the time path.
    template <typename Hooks>
    void wire(Hooks& h) {
        h.utcNowNs = [this] { return utcNs; };
        h.localAt = [this](std::int64_t ns) { return localAt(ns); };
        h.stepClock = [this](std::int64_t offsetNs) { return stepBy(offsetNs); };
    }
    template <typename Hooks>
    void wireMonotonic(Hooks& h) {
        wire(h);
        h.monotonicNs = [this] { return monotonicNs; };
    }
};

}  // namespace zarv

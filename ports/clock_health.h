// How well the computer's clock is kept, as any user may ask without admin rights:
// whether the time service keeps it by network time, and what the kernel says of its
// synchronisation and estimated error. Plain C++, so the windows' logic can read it; the
// real reader is in system_clock_health.h, tests hand in fixed values.
#pragma once

#include <cstdint>
#include <optional>

namespace zarv {

struct ClockHealth {
    enum class NetworkTime { Unknown, Off, On };
    // The time service's switch for network time (timedatectl's "NTP service").
    NetworkTime networkTime = NetworkTime::Unknown;
    // The time service's own word on synchronisation, where it gave one.
    std::optional<bool> serviceSynchronised;
    // systemd-timesyncd is running (its name is on the bus).
    bool timesyncRunning = false;
    // The kernel's clock discipline (adjtimex, read only); false when it did not answer.
    bool kernelRead = false;
    bool kernelSynchronised = false;
    std::int64_t estimatedErrorUs = 0;  // the kernel's estimated error, microseconds
    std::int64_t maximumErrorUs = 0;    // its bound on the error, microseconds

    // Synchronised by the time service's word, else by the kernel's.
    bool synchronised() const {
        return serviceSynchronised ? *serviceSynchronised : kernelRead && kernelSynchronised;
    }
    // Network time keeps the clock: AutoSet then measures and leaves it alone. Any one
    // signal is enough (the time service's switch or its word, timesyncd running, or the
    // kernel disciplined by some daemon): two programs must not both set the clock.
    bool keptByNetworkTime() const {
        return networkTime == NetworkTime::On || serviceSynchronised.value_or(false) ||
               timesyncRunning || (kernelRead && kernelSynchronised);
    }
};

class ClockHealthReader {
public:
    virtual ~ClockHealthReader() = default;
    virtual ClockHealth read() = 0;
};

}  // namespace zarv

// The real clock health reader: systemd's time service (org.freedesktop.timedate1, its NTP
// and NTPSynchronized properties) over D-Bus, and the kernel's clock discipline through
// ntp_adjtime with no mode bits set, which only reads and which any user may call.
#pragma once

#include <QString>

#include "ports/clock_health.h"

namespace zarv {

// What the kernel's answer means: `state` is ntp_adjtime's return value (TIME_ERROR, 5,
// when the clock is not synchronised), `status` its status bits (STA_UNSYNC, 0x40),
// the errors in microseconds. A negative `state` is a failed call.
void readKernelDiscipline(int state, int status, long estimatedErrorUs, long maximumErrorUs,
                          ClockHealth& health);

class SystemClockHealth final : public ClockHealthReader {
public:
    struct Options {
        QString busAddress;    // the bus that carries the time service; empty: system bus
        int timeoutMs = 1500;  // the service may have to be started first
    };
    SystemClockHealth();
    explicit SystemClockHealth(Options options);

    ClockHealth read() override;

private:
    Options options_;
};

}  // namespace zarv

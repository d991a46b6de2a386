// The real clock setter, as Linux desktops do it: ask systemd's time service
// (org.freedesktop.timedate1) over D-Bus, interactively, so the desktop can ask the user
// for permission; where no such service answers, set the clock directly with
// clock_settime, which works only with the right to set the time (root or CAP_SYS_TIME).
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "ports/clock_setter.h"

namespace zarv {

class SystemClockSetter final : public ClockSetter {
public:
    struct Options {
        // The bus that carries the time service; empty for the system bus.
        QString busAddress;
        // How long to wait for the service, which may be waiting for the user to type a
        // password into the desktop's permission dialog.
        int timeoutMs = 5 * 60 * 1000;
        // Whether clock_settime is tried where no time service answers. Tests that run
        // with the right to set the time turn it off, so they never touch the clock.
        bool directFallback = true;
    };

    SystemClockSetter();
    explicit SystemClockSetter(Options options);

    ClockSetResult setLocalTimeOfDay(const TimeOfDay& t) override;
    ClockSetResult setLocalDate(int year, int month, int day) override;
    // SetTime relative, in microseconds (rounded to the nearest); with clock_settime to
    // the nanosecond where no time service runs.
    ClockSetResult stepBy(std::int64_t offsetNs) override;

    // Moves the clock to `usec` microseconds since 1970-01-01 UTC, or by `usec`
    // microseconds when `relative` (positive forwards): through the time service, else
    // directly (unless the options say not to).
    ClockSetResult setUtc(qint64 usec, bool relative);

    // Through the time service alone; nullopt when there is none to ask (no bus, or no
    // service on it).
    std::optional<ClockSetResult> setThroughTimeService(qint64 usec, bool relative);
    // With clock_settime alone.
    static ClockSetResult setDirectly(qint64 usec, bool relative);
    // With clock_settime alone, by `offsetNs` from the clock's time at the call.
    static ClockSetResult stepDirectly(std::int64_t offsetNs);

private:
    Options options_;
};

}  // namespace zarv

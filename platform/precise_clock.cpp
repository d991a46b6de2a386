#include "platform/precise_clock.h"

#include <QDateTime>
#include <ctime>

#include "core/tick.h"

namespace zarv {
namespace {

std::int64_t read(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

std::int64_t wallClockNs() {
    return read(CLOCK_REALTIME);
}

std::int64_t monotonicClockNs() {
    return read(CLOCK_MONOTONIC);
}

LocalTime SystemPreciseClock::localAt(std::int64_t utcNs) const {
    // Whole milliseconds towards the past, so a second is never shown before it began.
    const std::int64_t ms = utcNs / 1000000 - (utcNs % 1000000 < 0 ? 1 : 0);
    // Local time as the clock window shows it (QDateTime's local time, the C library's).
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
    return {t.date().year(), t.date().month(),  t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}

}  // namespace zarv

#include "platform/qt_zone_clock.h"

#include <QDateTime>
#include <QTimeZone>

namespace zarv {

std::int64_t QtZoneClock::utcNow() const {
    return QDateTime::currentSecsSinceEpoch();
}

std::optional<int> QtZoneClock::offsetAt(const std::string& zoneId, std::int64_t utcSeconds) const {
    // An empty name would be taken as the system's zone.
    if (zoneId.empty())
        return std::nullopt;
    const QTimeZone zone(QByteArray::fromStdString(zoneId));
    if (!zone.isValid())
        return std::nullopt;
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
}

int QtZoneClock::localOffsetAt(std::int64_t utcSeconds) const {
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc();
}

}  // namespace zarv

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

std::optional<std::int64_t> QtZoneClock::nextChangeAfter(const std::string& zoneId,
                                                         std::int64_t utcSeconds) const {
    if (zoneId.empty())
        return std::nullopt;
    const QTimeZone zone(QByteArray::fromStdString(zoneId));
    if (!zone.isValid() || !zone.hasTransitions())
        return std::nullopt;
    const int before = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
    // A transition may change only the zone's abbreviation or its DST flag (Ireland's
    // negative summer): the first one that moves the offset counts.
    QDateTime after = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
    for (int i = 0; i < 8; ++i) {
        const QTimeZone::OffsetData next = zone.nextTransition(after);
        if (!next.atUtc.isValid())
            return std::nullopt;
        if (next.offsetFromUtc != before)
            return next.atUtc.toSecsSinceEpoch();
        after = next.atUtc;
    }
    return std::nullopt;
}

std::string QtZoneClock::localZoneId() const {
    return QTimeZone::systemTimeZoneId().toStdString();
}

int QtZoneClock::localOffsetAt(std::int64_t utcSeconds) const {
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc();
}

}  // namespace zarv

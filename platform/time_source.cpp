#include "platform/time_source.h"

#include <QDateTime>

namespace zarv {

LocalTime SystemTimeSource::now() const {
    const QDateTime dt = QDateTime::currentDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace zarv

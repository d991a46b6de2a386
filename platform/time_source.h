// The computer's local wall clock.
#pragma once

#include <QDate>

#include "core/tick.h"

#include "ports/time_source.h"

namespace zarv {

class SystemTimeSource final : public TimeSource {
public:
    LocalTime now() const override;
};

inline QDate toQDate(const LocalTime& t) {
    return QDate(t.year, t.month, t.day);
}

}  // namespace zarv

// The computer's local wall clock.
#pragma once

#include <QDate>

#include "core/tick.h"

namespace zarv {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual LocalTime now() const = 0;
};

class SystemTimeSource final : public TimeSource {
public:
    LocalTime now() const override;
};

inline QDate toQDate(const LocalTime& t) { return QDate(t.year, t.month, t.day); }

}  // namespace zarv

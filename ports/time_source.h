// The computer's local wall clock.
#pragma once

namespace zarv {

struct LocalTime;  // core/tick.h: this folder sits below core/

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual LocalTime now() const = 0;
};

}  // namespace zarv

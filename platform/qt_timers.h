// The program's timers on Qt's event loop.
#pragma once

#include "ports/timers.h"

namespace zarv {

class QtTimers final : public Timers {
public:
    std::unique_ptr<SingleShot> singleShot(std::function<void()> onTimeout) override;
};

}  // namespace zarv

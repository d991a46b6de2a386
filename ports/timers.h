// Waits a window makes on the clock: the program's own timers, which tests replace with
// ones whose time they move on themselves, so that a wait of seconds or minutes costs a
// test nothing. Intervals run on a monotonic clock: setting the computer's clock moves
// none of them.
#pragma once

#include <functional>
#include <memory>

namespace zarv {

// One wait, started and stopped by its owner; `onTimeout` runs once when it ends.
class SingleShot {
public:
    virtual ~SingleShot() = default;
    virtual void start(int milliseconds) = 0;  // a running wait starts over
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    // A wait that calls `onTimeout` on the user interface thread; destroying it stops it.
    virtual std::unique_ptr<SingleShot> singleShot(std::function<void()> onTimeout) = 0;
};

}  // namespace zarv

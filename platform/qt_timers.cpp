#include "platform/qt_timers.h"

#include <QTimer>

namespace zarv {
namespace {

class QtSingleShot final : public SingleShot {
public:
    explicit QtSingleShot(std::function<void()> onTimeout) {
        timer_.setSingleShot(true);
        // The waits a user counts (six seconds, five minutes) are meant to the millisecond,
        // not "about": Qt's coarse timers may end up to 5 % early or late.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<SingleShot> QtTimers::singleShot(std::function<void()> onTimeout) {
    return std::make_unique<QtSingleShot>(std::move(onTimeout));
}

}  // namespace zarv

#include "platform/second_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace zarv {

std::int64_t millisecondsToNextTick(std::int64_t nowMs, bool everyMinute, int latenessMs) {
    const std::int64_t period = everyMinute ? 60000 : 1000;
    const std::int64_t into = ((nowMs % period) + period) % period;
    return period - into + latenessMs;
}

SecondTimer::SecondTimer(QObject* parent, int latenessMs)
    : QObject(parent), latenessMs_(latenessMs) {
    timerFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
        notifier_->setEnabled(false);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            if (read(timerFd_, &expirations, sizeof expirations) >= 0) {
                // Seconds missed while the loop was busy come as one tick, not several.
                if (active_)
                    emit tick();
                return;
            }
            if (errno == EAGAIN)
                return;
            // ECANCELED: the clock was set. Aim again from the new time, and tick now.
            fired();
        });
    }
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &SecondTimer::fired);
}

SecondTimer::~SecondTimer() {
    notifier_.reset();
    if (timerFd_ >= 0) close(timerFd_);
}

void SecondTimer::start() {
    active_ = true;
    arm();
}

void SecondTimer::stop() {
    active_ = false;
    fallback_.stop();
    if (timerFd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(timerFd_, 0, &off, nullptr);
        notifier_->setEnabled(false);
    }
}

void SecondTimer::setEveryMinute(bool everyMinute) {
    if (everyMinute == everyMinute_) return;
    everyMinute_ = everyMinute;
    if (active_) arm();
}

void SecondTimer::fired() {
    if (!active_) return;
    // Re-armed before the work: a slow tick delays nothing after it, and ticks missed
    // while another event blocked the loop are not queued up.
    arm();
    emit tick();
}

void SecondTimer::arm() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowMs = std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    const std::int64_t wait = millisecondsToNextTick(nowMs, everyMinute_, latenessMs_);
    if (timerFd_ >= 0) {
        // From then on the system repeats it on every second (minute) of the wall clock
        // by itself, with no call to aim it again on each tick.
        const std::int64_t atMs = nowMs + wait;
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(atMs / 1000);
        at.it_value.tv_nsec = static_cast<long>(atMs % 1000) * 1000000L;
        at.it_interval.tv_sec = everyMinute_ ? 60 : 1;
        if (timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at,
                            nullptr) == 0) {
            notifier_->setEnabled(true);
            return;
        }
    }
    fallback_.start(static_cast<int>(wait));
}

}  // namespace zarv

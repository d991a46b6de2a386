#include "platform/second_timer.h"

#include <QDateTime>

namespace zarv {

SecondTimer::SecondTimer(QObject* parent, int latenessMs)
    : QObject(parent), latenessMs_(latenessMs) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Re-armed before the work: a slow tick delays nothing after it, and ticks
        // missed while another event blocked the loop are not queued up.
        armForNextSecond();
        emit tick();
    });
}

void SecondTimer::start() { armForNextSecond(); }

void SecondTimer::stop() { timer_.stop(); }

void SecondTimer::armForNextSecond() {
    const qint64 intoSecond = QDateTime::currentMSecsSinceEpoch() % 1000;
    timer_.start(static_cast<int>(1000 - intoSecond) + latenessMs_);
}

}  // namespace zarv

// A timer that fires just after each full second of the wall clock, so the clocks never
// skip or repeat a second however long the previous tick or event took. While nothing on
// screen changes within a minute it can fire once a minute instead. It also fires at once
// when the computer's clock is set, so the clocks follow a new time without waiting.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace zarv {

// How long from `nowMs` (milliseconds since the epoch, wall clock) until `latenessMs`
// past the next full second, or the next full minute with `everyMinute`.
std::int64_t millisecondsToNextTick(std::int64_t nowMs, bool everyMinute, int latenessMs);

class SecondTimer : public QObject {
    Q_OBJECT
public:
    // `lateness` is how far past the second the timer aims (milliseconds): enough to be
    // sure the second has turned, small enough not to be seen.
    explicit SecondTimer(QObject* parent = nullptr, int latenessMs = 5);
    ~SecondTimer() override;

    void start();
    void stop();
    bool isActive() const { return active_; }

    // Once a minute while true, on the minute; back to every second at the next second.
    void setEveryMinute(bool everyMinute);
    bool everyMinute() const { return everyMinute_; }

signals:
    void tick();

private:
    void arm();
    void fired();

    int latenessMs_;
    bool active_ = false;
    bool everyMinute_ = false;
    // A wall-clock timer of the system where there is one (it also tells when the clock
    // is set); else a toolkit timer aimed by the wall clock each time.
    int timerFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer fallback_;
};

}  // namespace zarv

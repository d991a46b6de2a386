// A one-second timer that fires just after each full second of the wall clock, so the
// clocks never skip or repeat a second however long the previous tick or event took.
#pragma once

#include <QObject>
#include <QTimer>

namespace zarv {

class SecondTimer : public QObject {
    Q_OBJECT
public:
    // `lateness` is how far past the second the timer aims (milliseconds): enough to be
    // sure the second has turned, small enough not to be seen.
    explicit SecondTimer(QObject* parent = nullptr, int latenessMs = 5);

    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }

signals:
    void tick();

private:
    void armForNextSecond();

    QTimer timer_;
    int latenessMs_;
};

}  // namespace zarv

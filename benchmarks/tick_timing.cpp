// Runs the one-second timer for N seconds (default 600) and reports how late each tick
// came after its wall-clock second (median and worst), and any second skipped or repeated.
#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/second_timer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    zarv::SecondTimer timer;
    std::vector<qint64> lateness;
    qint64 lastSecond = -1;
    int skipped = 0, repeated = 0;
    QObject::connect(&timer, &zarv::SecondTimer::tick, [&] {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        const qint64 second = ms / 1000;
        lateness.push_back(ms % 1000);
        if (lastSecond >= 0) {
            if (second == lastSecond) ++repeated;
            else if (second > lastSecond + 1) skipped += static_cast<int>(second - lastSecond - 1);
        }
        lastSecond = second;
        if (static_cast<int>(lateness.size()) >= seconds) app.quit();
    });
    timer.start();
    app.exec();
    std::vector<qint64> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    std::printf("ticks %zu  median late %lld ms  worst late %lld ms  skipped %d  repeated %d\n",
                sorted.size(), static_cast<long long>(sorted[sorted.size() / 2]),
                static_cast<long long>(sorted.back()), skipped, repeated);
    return skipped == 0 && repeated == 0 ? 0 : 1;
}

// Runs the real clock setter once, in a process that must not hold the right to set the
// time: sets today's time of day to the current second, and prints the outcome and what
// the system said. It refuses to try (exit 3) while it holds that right, so that it can
// never move the machine's clock.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <ctime>

#include "core/time_of_day.h"
#include "platform/system_clock_setter.h"

namespace {

// Whether this process holds CAP_SYS_TIME (capability 25) in its effective set.
bool mayHoldTimeRight() {
    if (geteuid() == 0)
        return true;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    // /proc files report no size, so read them whole rather than up to their "end".
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return !ok || (caps & (1ull << 25)) != 0;
        }
    }
    return true;
}

const char* name(zarv::ClockSetResult::Outcome o) {
    switch (o) {
        case zarv::ClockSetResult::Outcome::Set:
            return "Set";
        case zarv::ClockSetResult::Outcome::NotPermitted:
            return "NotPermitted";
        case zarv::ClockSetResult::Outcome::NetworkTimeOn:
            return "NetworkTimeOn";
        case zarv::ClockSetResult::Outcome::NoSuchTime:
            return "NoSuchTime";
        case zarv::ClockSetResult::Outcome::Failed:
            return "Failed";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (mayHoldTimeRight()) {
        std::printf("refused: this process may hold the right to set the time\n");
        return 3;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zarv::SystemClockSetter setter;
    const zarv::ClockSetResult r =
        setter.setLocalTimeOfDay({local.tm_hour, local.tm_min, local.tm_sec});
    std::printf("%s\n%s\n", name(r.outcome), r.detail.c_str());
    return 0;
}

// The real clock setter against a stand-in time service on a private bus, and in an
// unprivileged child process where it must be refused. Nothing here may move the
// machine's clock: calls from this process never fall back to clock_settime, and the
// child refuses to run while it holds the right to set the time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/time_of_day.h"
#include "platform/system_clock_setter.h"
#include "support/private_bus.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

// A D-Bus daemon of our own, open to every user of the machine, and the stand-in time
// service on it.
class PrivateBus {
public:
    PrivateBus() : bus_(/*openToAll=*/true) {}
    const QString& address() const { return bus_.address(); }
    std::string recordFile() const { return bus_.file("calls"); }

    // Starts the stand-in time service answering in `mode`; true once it owns its name.
    bool serve(const QString& mode) {
        return bus_.serve(QStringLiteral(ZARV_FAKE_TIMEDATED),
                          {mode, QString::fromStdString(recordFile())});
    }
    // The calls the service received: usec, relative, interactive, authorization allowed.
    std::vector<std::vector<long long>> calls() const {
        std::vector<std::vector<long long>> out;
        std::ifstream in(recordFile());
        long long usec, relative, interactive, allowed;
        while (in >> usec >> relative >> interactive >> allowed)
            out.push_back({usec, relative, interactive, allowed});
        return out;
    }

private:
    OwnBus bus_;
};

// Wall clock minus the monotonic clock, seconds: changes only when the clock is set.
double wallClockOffset() {
    timespec real{}, mono{};
    clock_gettime(CLOCK_REALTIME, &real);
    clock_gettime(CLOCK_MONOTONIC, &mono);
    return static_cast<double>(real.tv_sec - mono.tv_sec) +
           static_cast<double>(real.tv_nsec - mono.tv_nsec) / 1e9;
}

// Microseconds since 1970 of today's local date at `t`, worked out with the C library.
long long todayAt(const TimeOfDay& t) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local)) * 1000000;
}

class ClockSetterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start"; }
    SystemClockSetter setter() {
        SystemClockSetter::Options options;
        options.busAddress = bus.address();
        options.timeoutMs = 20000;
        options.directFallback = false;  // this process may be root
        return SystemClockSetter(options);
    }
    PrivateBus bus;
};

// A zone of our own whose clocks go forward at 02:00 today, for one test: 02:30 does not
// exist today. Restored afterwards.
class SpringForwardToday {
public:
    SpringForwardToday() {
        if (const char* tz = std::getenv("TZ"))
            old_ = tz;
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        // Jn counts 1..365 and never Feb 29. From 23:00 UTC the zone's date is already
        // tomorrow.
        const int year = utc.tm_year + 1900;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        int day = utc.tm_yday + 1 - (leap && utc.tm_mon > 1 ? 1 : 0);
        usable_ = day < 365 && !(leap && utc.tm_mon == 1 && utc.tm_mday == 29) && utc.tm_hour < 23;
        const std::string zone = "XST0XDT,J" + std::to_string(day) + "/2,J365/2";
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~SpringForwardToday() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool usable() const { return usable_; }

private:
    std::optional<std::string> old_;
    bool usable_ = false;
};

TEST_F(ClockSetterTest, ATimeTheLocalZoneSkipsTodayIsToldApartAndNotAsked) {
    ASSERT_TRUE(bus.serve(QStringLiteral("accept")));
    SpringForwardToday zone;
    if (!zone.usable())
        GTEST_SKIP() << "today cannot be made a spring-change day in a POSIX zone";
    const ClockSetResult r = setter().setLocalTimeOfDay({2, 30, 0});
    EXPECT_EQ(r.outcome, ClockSetResult::Outcome::NoSuchTime) << r.detail;
    EXPECT_TRUE(bus.calls().empty());
    // The hour after the change exists.
    EXPECT_TRUE(setter().setLocalTimeOfDay({3, 30, 0}).ok());
    EXPECT_EQ(bus.calls().size(), 1u);
}

TEST_F(ClockSetterTest, TheTimeServiceGetsTodayAtTheTypedTimeAndMayAskTheUser) {
    ASSERT_TRUE(bus.serve(QStringLiteral("accept")));
    const long long before = todayAt({23, 59, 30});
    const ClockSetResult r = setter().setLocalTimeOfDay({23, 59, 30});
    const long long after = todayAt({23, 59, 30});  // the same unless midnight passed
    EXPECT_TRUE(r.ok()) << r.detail;
    const auto calls = bus.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0][0] == before || calls[0][0] == after) << calls[0][0];
    EXPECT_EQ(calls[0][1], 0);  // absolute
    EXPECT_EQ(calls[0][2], 1);  // interactive: the desktop may ask for a password
    EXPECT_EQ(calls[0][3], 1);  // and the message allows it
}

TEST_F(ClockSetterTest, ADateMovesTheClockByWholeDaysKeepingTheTimeOfDay) {
    ASSERT_TRUE(bus.serve(QStringLiteral("accept")));
    const QDate tomorrow = QDate::currentDate().addDays(1);
    EXPECT_TRUE(setter().setLocalDate(tomorrow.year(), tomorrow.month(), tomorrow.day()).ok());
    const auto calls = bus.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][1], 1);  // relative
    // One day, give or take a daylight-saving change.
    EXPECT_NEAR(static_cast<double>(calls[0][0]), 86400e6, 3600e6);

    const ClockSetResult bad = setter().setLocalDate(2026, 2, 30);
    EXPECT_EQ(bad.outcome, ClockSetResult::Outcome::Failed);
    EXPECT_EQ(bus.calls().size(), 1u);  // not asked
}

TEST_F(ClockSetterTest, RefusalsOfTheTimeServiceAreToldApart) {
    struct Case {
        const char* mode;
        ClockSetResult::Outcome outcome;
        const char* detail;
    };
    const Case cases[] = {
        {"ntp", ClockSetResult::Outcome::NetworkTimeOn,
         "Automatic time synchronization is enabled"},
        {"deny", ClockSetResult::Outcome::NotPermitted, "Access denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PrivateBus own;
        ASSERT_TRUE(own.serve(QString::fromLatin1(c.mode)));
        SystemClockSetter::Options options;
        options.busAddress = own.address();
        options.directFallback = false;
        const ClockSetResult r = SystemClockSetter(options).setLocalTimeOfDay({12, 0, 0});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.detail, c.detail);
        EXPECT_EQ(own.calls().size(), 1u);
    }
}

TEST_F(ClockSetterTest, AStepIsAskedAsARelativeMoveInMicroseconds) {
    ASSERT_TRUE(bus.serve(QStringLiteral("accept")));
    const std::pair<std::int64_t, long long> rows[] = {
        {3600400000000LL, 3600400000LL},  // an hour and 400 ms forwards
        {-86395000000000LL / 1000, -86395000000LL / 1000},
        {1499, 1},    // to the nearest microsecond
        {1500, 2},    // ties away from zero
        {-1500, -2},
        {0, 0},
    };
    for (const auto& [ns, usec] : rows)
        EXPECT_TRUE(setter().stepBy(ns).ok()) << ns;
    const auto calls = bus.calls();
    ASSERT_EQ(calls.size(), std::size(rows));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(calls[i][0], rows[i].second);
        EXPECT_EQ(calls[i][1], 1);  // relative: from the clock as it stands at the call
        EXPECT_EQ(calls[i][2], 1);  // interactive
    }
}

TEST_F(ClockSetterTest, AStepRefusedForNetworkTimeSaysSo) {
    ASSERT_TRUE(bus.serve(QStringLiteral("ntp")));
    const ClockSetResult r = setter().stepBy(2500000000);
    EXPECT_EQ(r.outcome, ClockSetResult::Outcome::NetworkTimeOn);
    EXPECT_EQ(bus.calls().size(), 1u);
}

TEST_F(ClockSetterTest, ABusWithoutTheServiceIsNoService) {
    EXPECT_FALSE(setter().setThroughTimeService(0, true).has_value());
    const ClockSetResult r = setter().setLocalTimeOfDay({12, 0, 0});
    EXPECT_EQ(r.outcome, ClockSetResult::Outcome::Failed);
    EXPECT_EQ(r.detail, "No time service answered.");
}

// Runs the probe as a user without the right to set the time (nobody, every capability
// dropped, when the tests run as root) with `systemBus` as its system bus.
struct ProbeRun {
    int exitCode = -1;
    QStringList lines;
};
ProbeRun runProbeUnprivileged(const QString& systemBus) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/"));
    if (geteuid() == 0)
        p.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--inh-caps=-all"),
                 QStringLiteral("--bounding-set=-all"), QStringLiteral("--no-new-privs"),
                 QStringLiteral("--"), QStringLiteral(ZARV_CLOCK_SETTER_PROBE)});
    else
        p.start(QStringLiteral(ZARV_CLOCK_SETTER_PROBE), {});
    ProbeRun run;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    run.lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (run.exitCode != 0)
        ADD_FAILURE() << p.readAllStandardError().toStdString();
    return run;
}

TEST_F(ClockSetterTest, WithoutTheRightTheRealSetterFailsClearlyAndTheClockStays) {
    const struct {
        const char* name;
        QString systemBus;
    } cases[] = {
        {"no system bus at all", QStringLiteral("unix:path=/nonexistent/zarv-no-bus")},
        {"a bus without the time service", bus.address()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double offsetBefore = wallClockOffset();
        const ProbeRun run = runProbeUnprivileged(c.systemBus);
        ASSERT_EQ(run.exitCode, 0) << run.lines.join('|').toStdString();
        ASSERT_GE(run.lines.size(), 2);
        EXPECT_EQ(run.lines[0], "NotPermitted");
        EXPECT_TRUE(run.lines[1].contains("CAP_SYS_TIME")) << run.lines[1].toStdString();
        EXPECT_NEAR(wallClockOffset(), offsetBefore, 0.25);
    }
}

}  // namespace
}  // namespace zarv

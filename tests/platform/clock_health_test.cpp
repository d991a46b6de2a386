// The clock health readout: the kernel's discipline as adjtimex gives it (fixed values in
// place of the real call), and the time service's word (a stand-in on a private bus).
#include <gtest/gtest.h>
#include <sys/timex.h>

#include "platform/system_clock_health.h"
#include "support/private_bus.h"

namespace zarv {
namespace {

TEST(ClockHealth, WhatTheKernelsAnswerMeans) {
    struct Row {
        const char* name;
        int state;
        int status;
        long esterror;
        bool read;
        bool synchronised;
    } rows[] = {
        {"synchronised", TIME_OK, STA_PLL, 12000, true, true},
        {"synchronised, a leap second due", TIME_INS, STA_PLL | STA_INS, 500, true, true},
        {"unsynchronised by its state", TIME_ERROR, STA_PLL, 16000000, true, false},
        {"unsynchronised by its status bit", TIME_OK, STA_UNSYNC, 16000000, true, false},
        {"the call failed", -1, 0, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ClockHealth h;
        readKernelDiscipline(r.state, r.status, r.esterror, 16000000, h);
        EXPECT_EQ(h.kernelRead, r.read);
        EXPECT_EQ(h.kernelSynchronised, r.synchronised);
        if (r.read) {
            EXPECT_EQ(h.estimatedErrorUs, r.esterror);
            EXPECT_EQ(h.maximumErrorUs, 16000000);
        }
    }
}

TEST(ClockHealth, TheTimeServiceSaysWhetherNetworkTimeIsOn) {
    struct Row {
        const char* mode;
        ClockHealth::NetworkTime networkTime;
        bool kept;
    } rows[] = {
        {"ntp", ClockHealth::NetworkTime::On, true},
        {"accept", ClockHealth::NetworkTime::Off, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        OwnBus bus;
        ASSERT_TRUE(
            bus.serve(QStringLiteral(ZARV_FAKE_TIMEDATED),
                      {QString::fromLatin1(r.mode), QString::fromStdString(bus.file("calls"))}));
        SystemClockHealth::Options options;
        options.busAddress = bus.address();
        const ClockHealth h = SystemClockHealth(options).read();
        EXPECT_EQ(h.networkTime, r.networkTime);
        ASSERT_TRUE(h.serviceSynchronised.has_value());
        EXPECT_EQ(*h.serviceSynchronised, r.kept);
        EXPECT_FALSE(h.timesyncRunning);  // not on this private bus
        // The kernel's own word counts too: this machine's may say synchronised.
        EXPECT_EQ(h.keptByNetworkTime(), r.kept || h.kernelSynchronised);
        EXPECT_TRUE(h.kernelRead);  // any user may read the kernel's discipline
    }
    // No service: unknown, and the kernel alone speaks.
    TempFolder folder;
    SystemClockHealth::Options options;
    options.busAddress = QStringLiteral("unix:path=") + QString::fromStdString(folder.file("none"));
    const ClockHealth h = SystemClockHealth(options).read();
    EXPECT_EQ(h.networkTime, ClockHealth::NetworkTime::Unknown);
    EXPECT_FALSE(h.serviceSynchronised.has_value());
    EXPECT_EQ(h.keptByNetworkTime(), h.kernelRead && h.kernelSynchronised);
}

}  // namespace
}  // namespace zarv

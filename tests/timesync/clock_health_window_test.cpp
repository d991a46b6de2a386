// The system time window's clock health line and the time sources it asks when
// servers.txt names none: the computer's own time servers (here a time server of our
// own on 127.0.0.1), with network time keeping the clock or not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/text_fit.h"
#include "timesync/local_sntp_server.h"
#include "timesync/syst_time_frm.h"

namespace zarv {
namespace {

using Lines = std::vector<std::string>;
constexpr std::int64_t kMs = 1000000;

class ClockHealthWindowTest : public ::testing::Test, public TestContext {
protected:
    ClockHealthWindowTest() {
        run.appFolder = folder.path() + "/";  // no servers.txt
        context.showHelp = [](const std::string&) {};
        context.alarmMessageVisible = [] { return false; };
        fakes.time.set({2026, 12, 15, 7, 5, 9});
        settings.connectionType = 1;
        settings.updateServerChoice = 1;
        settings.lastTimeSource = 4;
    }
    ~ClockHealthWindowTest() override { delete SystTimeFrm::instance(); }

    SystTimeFrm* open() {
        SystTimeFrm::Hooks hooks;
        hooks.localCaption = [] { return QStringLiteral("LOCAL"); };
        SystTimeFrm* w = SystTimeFrm::open(context, platform, hooks);
        w->internet().transfer().setSecondLength(10);
        QApplication::processEvents();
        return w;
    }
    QString healthText(SystTimeFrm* w) {
        return w->findChild<QLabel*>(QStringLiteral("HealthLbl"))->text();
    }
    Lines stat(SystTimeFrm* w) {
        Lines lines;
        auto* list = w->findChild<QListWidget*>(QStringLiteral("Stat"));
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    void autoSet(SystTimeFrm* w) {
        w->internet().services().autoSetClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->internet().services().busy(); }, 20000));
    }
    static ClockHealth kept(std::int64_t errorUs) {
        ClockHealth h;
        h.networkTime = ClockHealth::NetworkTime::On;
        h.serviceSynchronised = true;
        h.kernelRead = h.kernelSynchronised = true;
        h.estimatedErrorUs = errorUs;
        return h;
    }

    TempFolder folder;
    FakePlatform fakes;
    Platform platform = fakes.platform();
    LocalSntpServer server;
};

TEST_F(ClockHealthWindowTest, TheLineReadsTheFakeKernelAndService) {
    struct Row {
        const char* name;
        ClockHealth health;
        const char* line;
    } rows[] = {
        {"synchronised", kept(12000),
         "Synchronised by network time, error \xC2\xB1"
         "12 ms"},
        {"unsynchronised",
         [] {
             ClockHealth h;
             h.networkTime = ClockHealth::NetworkTime::Off;
             h.kernelRead = true;
             h.estimatedErrorUs = 16000000;
             return h;
         }(),
         "Not synchronised by network time"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fakes.health.health = r.health;
        SystTimeFrm* w = open();
        EXPECT_EQ(healthText(w), QString::fromUtf8(r.line));
        EXPECT_TRUE(clippedTexts(w->findChild<QLabel*>(QStringLiteral("HealthLbl"))).isEmpty());
        w->close();
        delete w;
    }
}

TEST_F(ClockHealthWindowTest, WithNetworkTimeOnAutoSetAsksThisComputersServerAndOnlyMeasures) {
    fakes.timeServers.servers = {{server.address()}, "systemd-timesyncd"};
    fakes.health.health = kept(800);
    // This clock is 450 ms ahead of the server; the exact milliseconds, which depend on how
    // long the answer took here, are the exchange's own tests' business.
    server.skewNs = -450 * kMs;
    SystTimeFrm* w = open();
    autoSet(w);
    EXPECT_EQ(server.requests, kNtpQueries);  // the answer with least delay is kept
    EXPECT_TRUE(fakes.clock.steps.empty());
    const Lines lines = stat(w);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Current time found.");
    EXPECT_TRUE(lines[1].rfind("Your clock is 0.4", 0) == 0) << lines[1];
    EXPECT_EQ(lines[2], "of 127.0.0.1.");
    EXPECT_EQ(lines.back(), "TIME CHECKED.");
    const QString health = healthText(w);
    EXPECT_TRUE(
        health.startsWith(QString::fromUtf8("Synchronised by network time, error \xC2\xB1"
                                            "0.8 ms\n"
                                            "Your clock is 0.4")))
        << health.toStdString();
    EXPECT_TRUE(health.endsWith(QStringLiteral(" s ahead of 127.0.0.1"))) << health.toStdString();
    EXPECT_TRUE(clippedTexts(w).isEmpty()) << clippedTexts(w).join(QLatin1Char('|')).toStdString();
}

TEST_F(ClockHealthWindowTest, WithNetworkTimeOffAutoSetSetsTheClockFromIt) {
    fakes.timeServers.servers = {{server.address()}, "/etc/chrony/chrony.conf"};
    SystTimeFrm* w = open();
    autoSet(w);
    EXPECT_EQ(fakes.clock.steps.size(), 1u);
    EXPECT_EQ(stat(w).back(), "TIME SET COMPLETE.");
    EXPECT_TRUE(healthText(w).contains(QStringLiteral("\nYour clock was ")));
}

TEST_F(ClockHealthWindowTest, WithNoServersAnywhereThePlaceholdersSayHowToNameOne) {
    SystTimeFrm* w = open();
    autoSet(w);
    EXPECT_EQ(server.requests, 0);
    EXPECT_TRUE(fakes.clock.steps.empty());
    const Lines lines = stat(w);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find(".example: "), std::string::npos) << lines[0];  // who, and why
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{"No time source is named:", "name one in servers.txt",
                     "(help: Internet Connection).", "Wait 10 seconds before",
                     "clicking Retry button."}));
}

}  // namespace
}  // namespace zarv

// The real program as a user runs it, on a desktop of its own. First: no servers.txt, a stand-in
// timesyncd on a private system bus naming a time server of our own on 127.0.0.1, and a
// stand-in time service that reports network time on and synchronised (and refuses, and
// records, any setting of the clock). The user double-clicks the local clock and presses
// "AutoSet and Updates": the program asks that server once and leaves the clock alone.
// Then the runs that set the clock: a time server an hour and 400 ms ahead, a stand-in time
// service that records each SetTime and moves nothing; the step asked for is the offset.
// With ZARV_SHOTS set to a folder the screen is saved there.
#include <gtest/gtest.h>
#include <sys/timex.h>

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/settings_file.h"
#include "core/twips.h"
#include "support/private_bus.h"
#include "support/program_copy.h"
#include "support/temp_folder.h"
#include "timesync/local_sntp_server.h"

namespace zarv {
namespace {

constexpr std::int64_t kMs = 1000000;

// The first visible window whose title is `name`, waiting for it; 0 when none came.
QString windowNamed(const QString& name) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
    if (!search.waitForFinished(20000))
        search.kill();
    return QString::fromLocal8Bit(search.readAllStandardOutput()).split(QLatin1Char('\n')).first();
}

// The program's clock window, waiting up to 20 s for it to show; empty when it did not.
QString clockWindowOf() {
    QString window;
    for (int i = 0; i < 80 && window.isEmpty(); ++i) {
        QTest::qWait(250);
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--class"), QStringLiteral("zarv")});
        search.waitForFinished(5000);
        window =
            QString::fromLocal8Bit(search.readAllStandardOutput()).split(QLatin1Char('\n')).first();
    }
    return window;
}

// A click at `twips` from the window's client area's top left.
void clickAt(const QString& window, int xTwips, int yTwips, int clicks = 1) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                       QString::number(toPixels(xTwips)), QString::number(toPixels(yTwips)),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
                       QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")});
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(NetworkTimeRun, AutoSetMeasuresAgainstTheComputersOwnServerAndLeavesTheClock) {
    LocalSntpServer server;
    server.skewNs = -420 * kMs;  // this computer's clock is 0.42 s ahead of the server

    OwnBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const std::string calls = bus.file("settime-calls");
    ASSERT_TRUE(bus.serve(QStringLiteral(ZARV_FAKE_TIMEDATED),
                          {QStringLiteral("ntp"), QString::fromStdString(calls)}));
    ASSERT_TRUE(bus.serve(QStringLiteral(ZARV_FAKE_TIMESYNCD),
                          {QString::fromStdString(server.address()), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-")}));

    TempFolder folder;
    copyProgram(folder);
    AppSettings s;
    s.hasRunBefore = kTrue;
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    s.clocks[kClockB] = {"GMT / UTC", 0, 0};
    s.clocks[kClockC] = {"TOKYO", 9, 0};
    s.lastTimeSource = 4;
    s.connectionType = 1;
    ASSERT_TRUE(saveSettingsFile(folder.file("zarv/zarv.ini"), s));
    ASSERT_FALSE(QFile::exists(QString::fromStdString(folder.file("zarv/servers.txt"))));

    QProcess zarv;
    QProcessEnvironment env = copiedProgramEnvironment(folder);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TZ", "UTC");
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
    zarv.setProcessEnvironment(env);
    zarv.start(QString::fromStdString(folder.file("zarv/zarv")), {});
    ASSERT_TRUE(zarv.waitForStarted(10000));

    // The clock window: its local face is double-clicked.
    const QString clockWindow = clockWindowOf();
    ASSERT_FALSE(clockWindow.isEmpty()) << "the clock window did not come up";
    QTest::qWait(1000);
    clickAt(clockWindow, 75 + 457, 30 + 442, 2);

    const QString systemTime = windowNamed(QStringLiteral("Set Local System Time"));
    ASSERT_FALSE(systemTime.isEmpty()) << "the system time window did not open";
    QTest::qWait(800);
    clickAt(systemTime, 90 + 150 + 1462, 1560 + 675 + 157);  // "AutoSet and Updates"

    // The answer comes at once; the newsflash from the maker's placeholder server fails.
    for (int i = 0; i < 160 && server.requests == 0; ++i)
        QTest::qWait(250);
    QTest::qWait(5000);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString shots = qEnvironmentVariable("ZARV_SHOTS");
    if (!shots.isEmpty())
        screen.save(QDir(shots).filePath(QStringLiteral("autoset-network-time.png")));

    EXPECT_EQ(server.requests, 4);  // four questions, the answer with least delay kept
    EXPECT_EQ(readAll(calls), "") << "the clock was asked to be set";
    EXPECT_EQ(zarv.state(), QProcess::Running);
    zarv.terminate();
    if (!zarv.waitForFinished(10000))
        zarv.kill();
}

// The kernel's word that some daemon keeps the clock: AutoSet then only measures, so the
// runs that set the clock cannot be made on such a machine.
bool kernelSynchronised() {
    timex tx{};
    const int state = ntp_adjtime(&tx);
    return state >= 0 && state != TIME_ERROR && (tx.status & STA_UNSYNC) == 0;
}

// A POSIX zone whose local time is `localSecondOfDay` (0..86399) at `utcSeconds`.
QString zoneMaking(std::int64_t utcSeconds, int localSecondOfDay) {
    const int utcSecondOfDay = static_cast<int>(((utcSeconds % 86400) + 86400) % 86400);
    int east = localSecondOfDay - utcSecondOfDay;  // seconds east of UTC
    if (east > 43200)
        east -= 86400;
    if (east < -43200)
        east += 86400;
    const int west = -east;  // POSIX counts west of Greenwich as positive
    const int size = west < 0 ? -west : west;
    return QStringLiteral("ZRV%1%2:%3:%4")
        .arg(west < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(size / 3600, 2, 10, QLatin1Char('0'))
        .arg(size / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}

// The program with a stand-in time service that sets nothing but records each SetTime,
// servers.txt naming `server`, in zone `tz`; AutoSet pressed once. Returns the requests
// recorded ("usec relative interactive allowed" a line); the screen is saved as `shot`.
std::string autoSetRun(LocalSntpServer& server, const QString& tz, const QString& mode,
                       const QString& shot, const std::string& serversText = {},
                       bool serverAsked = true) {
    OwnBus bus;
    EXPECT_FALSE(bus.address().isEmpty());
    const std::string calls = bus.file("settime-calls");
    EXPECT_TRUE(
        bus.serve(QStringLiteral(ZARV_FAKE_TIMEDATED), {mode, QString::fromStdString(calls)}));

    TempFolder folder;
    copyProgram(folder);
    AppSettings s;
    s.hasRunBefore = kTrue;
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    s.clocks[kClockB] = {"GMT / UTC", 0, 0};
    s.lastTimeSource = 4;
    s.connectionType = 1;
    EXPECT_TRUE(saveSettingsFile(folder.file("zarv/zarv.ini"), s));
    std::ofstream(folder.file("zarv/servers.txt"))
        << (serversText.empty() ? "source4 = ntp " + server.address() + "\n" : serversText);

    QProcess zarv;
    QProcessEnvironment env = copiedProgramEnvironment(folder);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TZ", tz);
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
    zarv.setProcessEnvironment(env);
    zarv.start(QString::fromStdString(folder.file("zarv/zarv")), {});
    EXPECT_TRUE(zarv.waitForStarted(10000));

    const QString clockWindow = clockWindowOf();
    EXPECT_FALSE(clockWindow.isEmpty()) << "the clock window did not come up";
    std::string recorded;
    if (!clockWindow.isEmpty()) {
        QTest::qWait(1000);
        clickAt(clockWindow, 75 + 457, 30 + 442, 2);
        const QString systemTime = windowNamed(QStringLiteral("Set Local System Time"));
        EXPECT_FALSE(systemTime.isEmpty()) << "the system time window did not open";
        QTest::qWait(800);
        const int before = server.requests;
        clickAt(systemTime, 90 + 150 + 1462, 1560 + 675 + 157);  // "AutoSet and Updates"
        for (int i = 0; serverAsked && i < 40 && server.requests == before; ++i)
            QTest::qWait(250);
        for (int i = 0; i < 28 && readAll(calls).empty(); ++i)
            QTest::qWait(250);
        QTest::qWait(2000);  // the newsflash from the placeholder server fails meanwhile
        const QString shots = qEnvironmentVariable("ZARV_SHOTS");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(
                QDir(shots).filePath(shot));
        recorded = readAll(calls);
        EXPECT_EQ(server.requests > before, serverAsked);
    }
    zarv.terminate();
    if (!zarv.waitForFinished(10000))
        zarv.kill();
    return recorded;
}

// "usec relative interactive allowed" as its four numbers.
std::vector<long long> fields(const std::string& line) {
    std::vector<long long> out;
    std::istringstream in(line);
    long long v = 0;
    while (in >> v)
        out.push_back(v);
    return out;
}

TEST(SettingRun, AServer3600400MsAheadIsSteppedToWithin10MsThreeTimesOfThree) {
    if (kernelSynchronised())
        GTEST_SKIP() << "this machine's kernel says network time keeps its clock";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        LocalSntpServer server;
        server.skewNs = 3600400 * kMs;
        const std::string calls =
            autoSetRun(server, QStringLiteral("UTC"), QStringLiteral("accept"),
                       QStringLiteral("autoset-set-%1.png").arg(run + 1));
        const std::vector<long long> f = fields(calls);
        ASSERT_EQ(f.size(), 4u) << calls;  // one request
        EXPECT_LE(std::llabs(f[0] - 3600400000LL), 10000) << "usec " << f[0];
        EXPECT_EQ(f[1], 1) << "not relative";
        EXPECT_EQ(f[2], 1) << "not interactive";
    }
}

TEST(SettingRun, AStepOverLocalMidnightIsTenSecondsNotADay) {
    if (kernelSynchronised())
        GTEST_SKIP() << "this machine's kernel says network time keeps its clock";
    LocalSntpServer server;
    server.skewNs = 10 * 1000 * kMs;
    // Local 23:59:48 now: the run's reading comes a few seconds on, and 10 s on from it
    // lies past local midnight.
    const QString tz = zoneMaking(QDateTime::currentSecsSinceEpoch(), 86400 - 12);
    const std::string calls =
        autoSetRun(server, tz, QStringLiteral("accept"), QStringLiteral("autoset-midnight.png"));
    const std::vector<long long> f = fields(calls);
    ASSERT_EQ(f.size(), 4u) << calls;
    EXPECT_LE(std::llabs(f[0] - 10000000LL), 1000000) << "usec " << f[0];
    EXPECT_EQ(f[1], 1);
}

TEST(SettingRun, EachKindOfFailureIsToldAndNothingIsSet) {
    struct Row {
        const char* name;
        LocalSntpServer::Mode mode;
        std::string servers;  // "PORT" stands for the server's port
        const char* shot;
        bool serverAsked;
    } rows[] = {
        {"no answer", LocalSntpServer::Mode::Silent, "source4 = ntp 127.0.0.1:PORT\n",
         "autoset-no-answer.png", true},
        {"name not found", LocalSntpServer::Mode::Good, "source4 = ntp no-such-host.invalid\n",
         "autoset-name-not-found.png", false},
        {"answer not believed", LocalSntpServer::Mode::SentBeforeReceived,
         "source4 = ntp 127.0.0.1:PORT\n", "autoset-not-believed.png", true},
        {"refused by the server", LocalSntpServer::Mode::KissOfDeath,
         "source4 = ntp 127.0.0.1:PORT\n", "autoset-kiss-of-death.png", true},
        {"servers.txt lines not usable", LocalSntpServer::Mode::Good,
         "source4 = ntp 127.0.0.1:0\nsource5 = ntp http://127.0.0.1:PORT/\n",
         "autoset-bad-lines.png", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LocalSntpServer server;
        server.mode = r.mode;
        std::string servers = r.servers;
        const std::size_t port = servers.find("PORT");
        if (port != std::string::npos)
            servers.replace(port, 4, std::to_string(server.port()));
        const std::string calls =
            autoSetRun(server, QStringLiteral("UTC"), QStringLiteral("accept"),
                       QString::fromLatin1(r.shot), servers, r.serverAsked);
        EXPECT_EQ(calls, "") << "the clock was asked to be set";
    }
}

TEST(SettingRun, ARefusedSetIsToldAsNotSet) {
    LocalSntpServer server;
    server.skewNs = 2500 * kMs;
    if (kernelSynchronised())
        GTEST_SKIP() << "this machine's kernel says network time keeps its clock";
    const std::string calls = autoSetRun(server, QStringLiteral("UTC"), QStringLiteral("deny"),
                                         QStringLiteral("autoset-refused.png"));
    EXPECT_EQ(fields(calls).size(), 4u) << calls;  // asked once, and refused
}

}  // namespace
}  // namespace zarv

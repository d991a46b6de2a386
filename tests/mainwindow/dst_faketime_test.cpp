// The real program under libfaketime, a minute before a daylight-saving change (London's
// spring change of 29 March 2026 at 01:00 GMT, and others): once its window is up the
// clock is moved on to seconds before the change, so the wait is for the change itself
// and not for a slow start. The caption of the clock concerned turns to the warning
// colour. Read from the screen, as a user sees it; with ZARV_SHOTS set to a folder the
// screens are saved there.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "core/settings_file.h"
#include "core/twips.h"
#include "support/program_copy.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

QString libFaketime() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                             "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                             "/usr/lib/faketime/libfaketime.so.1"})
        if (QFileInfo::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    return {};
}

// The small caption type is drawn smoothed, so its pixels are blends of the text colour
// and the grey panel: counted by their leaning to red or to blue.
struct CaptionPixels {
    int warning = 0;  // red, as the warning on the grey panel
    int navy = 0;     // blue, as the captions' own colour
};

// The pixels of a clock's caption on the screen (clock B's caption stands at `left`
// 1140, clock 3's at 2235), the window standing at the screen's top left without a window
// manager.
CaptionPixels gmtCaption(const QImage& screen, int left = 1140) {
    const QRect caption(toPixels(left), toPixels(1000 + 20), toPixels(915), toPixels(240));
    CaptionPixels n;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() - c.blue() > 40 && c.red() - c.green() > 40)
                ++n.warning;
            if (c.blue() - c.red() > 40 && c.blue() - c.green() > 40)
                ++n.navy;
        }
    return n;
}

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void keep(const QImage& screen, const char* name) {
    const QString folder = qEnvironmentVariable("ZARV_SHOTS");
    if (!folder.isEmpty())
        screen.save(QDir(folder).filePath(QString::fromLatin1(name)));
}

// libfaketime's "@YYYY-MM-DD hh:mm:ss" for `seconds` after `local` ("YYYY-MM-DD
// hh:mm:ss", the computer's local time; counted without zone, as the faked clock reads it).
std::string fakeAt(const char* local, int seconds) {
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime read = QDateTime::fromString(QString::fromLatin1(local), format);
    EXPECT_TRUE(read.isValid()) << local;
    const QDateTime t(read.date(), read.time(), Qt::UTC);
    return "@" + t.addSecs(seconds).toString(format).toStdString();
}

// Sets the program's faked clock to `fakeTime`, running on from there. libfaketime reads
// the file at every reading of the clock.
void setFakeTime(const TempFolder& folder, const std::string& fakeTime) {
    std::ofstream(folder.file("faketime"), std::ios::trunc) << fakeTime << "\n";
}

// The program copied into `folder` with `stored` as its settings, started on the time of
// `zone` (London's unless told) with the clock at `fakeTime` (libfaketime's
// "@YYYY-MM-DD hh:mm:ss", local time), running on from there.
void startUnderFaketime(QProcess& zarv, TempFolder& folder, const AppSettings& stored,
                        const std::string& fakeTime, const char* zone = "Europe/London") {
    const QString preload = libFaketime();
    ASSERT_FALSE(preload.isEmpty()) << "libfaketime is missing: run tools/deps.sh";
    copyProgram(folder);
    ASSERT_TRUE(saveSettingsFile(folder.file("zarv/zarv.ini"), stored));
    setFakeTime(folder, fakeTime);
    QProcessEnvironment env = copiedProgramEnvironment(folder);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TZ", QString::fromLatin1(zone));
    env.insert("LD_PRELOAD", preload);
    env.insert("FAKETIME_TIMESTAMP_FILE", QString::fromStdString(folder.file("faketime")));
    env.insert("FAKETIME_NO_CACHE", "1");
    // Files keep their real times: with faked ones, fontconfig would take the system's font
    // cache for stale and write it anew, under the feet of programs running beside.
    env.insert("NO_FAKE_STAT", "1");
    env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // The preloaded library comes before the sanitizer's runtime.
    env.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
    zarv.setProcessEnvironment(env);
    zarv.start(QString::fromStdString(folder.file("zarv/zarv")), {});
    ASSERT_TRUE(zarv.waitForStarted(10000));
}

void stop(QProcess& zarv) {
    zarv.terminate();
    if (!zarv.waitForFinished(5000)) {
        zarv.kill();
        zarv.waitForFinished(5000);
    }
}

TEST(DstFaketime, TheGmtClockWarnsWhenLondonPutsItsClocksForward) {
    TempFolder folder;
    AppSettings s;
    s.hasRunBefore = kTrue;
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    s.clocks[kClockB] = {"GMT / UTC", 0, 0};  // London in winter: GMT
    s.clocks[kClockC] = {"TOKYO", 9, 0};
    s.clocks[kClockD] = {"MY HOUSE", 2, 0};
    QProcess zarv;
    // Local time, so GMT: the clocks go forward at 01:00.
    const char* change = "2026-03-29 01:00:00";
    ASSERT_NO_FATAL_FAILURE(startUnderFaketime(zarv, folder, s, fakeAt(change, -60)));

    // Before the change: the caption in its own colour.
    QElapsedTimer clock;
    clock.start();
    QImage before = grabScreen();
    while (clock.elapsed() < 45000 && gmtCaption(before).navy < 10) {
        QTest::qWait(250);
        before = grabScreen();
    }
    keep(before, "dst-before-change.png");
    const CaptionPixels first = gmtCaption(before);
    ASSERT_GE(first.navy, 10) << "the clock window did not come up";
    EXPECT_EQ(first.warning, 0) << "warned before the change, or started too late";
    EXPECT_LT(clock.elapsed(), 55000) << "started too late to see the change";

    // After it: the warning colour, within a few seconds of 01:00 GMT.
    setFakeTime(folder, fakeAt(change, -5));
    clock.restart();
    QImage after = grabScreen();
    while (clock.elapsed() < 20000 && gmtCaption(after).warning < 10) {
        QTest::qWait(250);
        after = grabScreen();
    }
    keep(after, "dst-after-change.png");
    const CaptionPixels last = gmtCaption(after);
    EXPECT_GE(last.warning, 10);
    EXPECT_LT(last.navy, 3);
    EXPECT_GE(clock.elapsed(), 3000) << "warned before the change";
    EXPECT_EQ(zarv.state(), QProcess::Running);

    stop(zarv);
}

TEST(DstFaketime, LosAngelesSetAnHourBehindInJulyWarns) {
    TempFolder folder;
    AppSettings s;
    s.hasRunBefore = kTrue;
    s.windowWidth = 7625;
    s.windowHeight = 2290;
    s.clocks[kClockB] = {"GMT / UTC", -0.0f, -1};  // London in summer: right
    s.clocks[kClockC] = {"LOS ANGELES", -8, 0};    // Pacific time without its DST
    s.clocks[kClockD] = {"DELHI", 5.5f, 0};        // right
    QProcess zarv;
    ASSERT_NO_FATAL_FAILURE(startUnderFaketime(zarv, folder, s, "@2026-07-15 13:00:00"));

    QElapsedTimer clock;
    clock.start();
    QImage screen = grabScreen();
    while (clock.elapsed() < 20000 && gmtCaption(screen, 2235).warning < 10) {
        QTest::qWait(250);
        screen = grabScreen();
    }
    keep(screen, "dst-los-angeles-july.png");
    EXPECT_GE(gmtCaption(screen, 2235).warning, 10);
    EXPECT_LT(gmtCaption(screen, 2235).navy, 3);
    // The GMT clock and DELHI are right.
    EXPECT_GE(gmtCaption(screen).navy, 10);
    EXPECT_EQ(gmtCaption(screen).warning, 0);
    EXPECT_GE(gmtCaption(screen, 3330).navy, 10);
    EXPECT_EQ(gmtCaption(screen, 3330).warning, 0);

    stop(zarv);
}

// Clocks whose places change by half an hour or at a quarter past, and a computer on a
// quarter-hour zone whose own half hours fall at a quarter past the hour: each clock is
// marked within a minute of its place's change, never before it.
TEST(DstFaketime, EachClockIsMarkedWithinAMinuteOfItsPlacesChange) {
    // Lord Howe Island's summer as the DST box keeps it: +10:30 with DST +0:30.
    ClockSlot lordHoweSummer{"LORD HOWE Is", 10.5f, 0, "Australia/Lord_Howe"};
    lordHoweSummer.dstExtraMinutes = 30;
    struct Row {
        const char* name;
        const char* computerZone;
        ClockSlot gmt;
        ClockSlot clock;
        const char* change;  // the computer's local time
        const char* shot;
    };
    const Row rows[] = {
        {"Lord Howe Island goes back half an hour at 15:00 GMT",
         "Europe/London",
         {"GMT / UTC", -0.0f, -1},
         {"LORD HOWE Is", 11, 0, "Australia/Lord_Howe"},
         "2026-04-04 16:00:00",
         "dst-lord-howe.png"},
        {"Lord Howe Island kept with DST +0:30 goes back at 15:00 GMT",
         "Europe/London",
         {"GMT / UTC", -0.0f, -1},
         lordHoweSummer,
         "2026-04-04 16:00:00",
         "dst-lord-howe-half-hour.png"},
        {"the Chatham Islands go back an hour at 14:00 GMT",
         "Europe/London",
         {"GMT / UTC", -0.0f, -1},
         {"CHATHAM", 12.75f, 1, "Pacific/Chatham"},
         "2026-04-04 15:00:00",
         "dst-chatham.png"},
        {"London goes forward at 06:45 in Kathmandu",
         "Asia/Kathmandu",
         {"GMT / UTC", -5.75f, 0},
         {"LONDON", 0, 0, "Europe/London"},
         "2026-03-29 06:45:00",
         "dst-london-from-kathmandu.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        AppSettings s;
        s.hasRunBefore = kTrue;
        s.windowWidth = 7625;
        s.windowHeight = 2290;
        s.clocks[kClockB] = row.gmt;
        s.clocks[kClockC] = row.clock;
        QProcess zarv;
        ASSERT_NO_FATAL_FAILURE(
            startUnderFaketime(zarv, folder, s, fakeAt(row.change, -60), row.computerZone));
        QElapsedTimer clock;
        clock.start();
        QImage before = grabScreen();
        while (clock.elapsed() < 45000 && gmtCaption(before, 2235).navy < 10) {
            QTest::qWait(250);
            before = grabScreen();
        }
        EXPECT_GE(gmtCaption(before, 2235).navy, 10) << "the clock window did not come up";
        EXPECT_EQ(gmtCaption(before, 2235).warning, 0) << "marked before the change";
        EXPECT_LT(clock.elapsed(), 55000) << "started too late to see the change";

        // Five seconds before the change; marked within a minute after it.
        setFakeTime(folder, fakeAt(row.change, -5));
        clock.restart();
        QImage after = grabScreen();
        while (clock.elapsed() < 5000 + 60000 && gmtCaption(after, 2235).warning < 10) {
            QTest::qWait(250);
            after = grabScreen();
        }
        keep(after, row.shot);
        EXPECT_GE(gmtCaption(after, 2235).warning, 10) << "not marked within a minute";
        EXPECT_GE(clock.elapsed(), 3000) << "marked before the change";
        // The GMT clock stays right throughout.
        EXPECT_EQ(gmtCaption(after).warning, 0);
        stop(zarv);
    }
}

}  // namespace
}  // namespace zarv

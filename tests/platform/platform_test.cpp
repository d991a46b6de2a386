#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include <QDateTime>
#include <QTest>

#include "platform/program_folder.h"
#include "platform/second_timer.h"
#include "platform/sound.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

TEST(Sound, EmptyPathIsSilentAndAMissingFileGetsTheDefaultSound) {
    TempFolder folder;
    int defaults = 0;
    QtSoundPlayer player([&defaults] { ++defaults; });
    player.play("");
    EXPECT_EQ(defaults, 0);
    player.play(folder.file("b.wav"));
    EXPECT_EQ(defaults, 1);
    player.play(folder.path());  // a folder is not a sound either
    EXPECT_EQ(defaults, 2);
}

TEST(ProgramFolder, IsTheExecutablesFolderWithOneSeparator) {
    const std::string folder = programFolderPath();
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath().toStdString() + "/");
}

TEST(SecondTimer, AimsJustPastTheNextSecondOrMinute) {
    const std::int64_t minute = 29'000'000LL * 60'000;  // a full minute of 2025
    const struct {
        std::int64_t now;
        bool everyMinute;
        std::int64_t wait;
    } cases[] = {
        {minute, false, 1005},           // on the second: the next one
        {minute + 4, false, 1001},       // a tick that came 4 ms past its second
        {minute + 999, false, 6},        // the last millisecond of a second
        {minute, true, 60005},           // on the minute: the next one
        {minute + 59'999, true, 6},      // the last millisecond of a minute
        {minute + 30'250, true, 29755},
        {-1, false, 6},                  // before 1970 the seconds still turn on time
        {-1, true, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(millisecondsToNextTick(c.now, c.everyMinute, 5), c.wait)
            << c.now << (c.everyMinute ? " minute" : " second");
}

TEST(SecondTimer, FiresJustAfterTheSecondAndLeavesTheMinutePaceAtOnce) {
    SecondTimer timer;
    qint64 firedAt = -1;
    QObject::connect(&timer, &SecondTimer::tick,
                     [&] { firedAt = QDateTime::currentMSecsSinceEpoch(); });
    timer.start();
    timer.setEveryMinute(true);
    timer.setEveryMinute(false);  // without this the tick would wait for the minute
    ASSERT_TRUE(QTest::qWaitFor([&] { return firedAt >= 0; }, 2500));
    EXPECT_LT(firedAt % 1000, 500);  // just after a second, not somewhere within one
    timer.stop();
    firedAt = -1;
    QTest::qWait(1200);
    EXPECT_EQ(firedAt, -1);  // stopped means stopped
}

}  // namespace
}  // namespace zarv

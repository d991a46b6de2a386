#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "platform/program_folder.h"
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

}  // namespace
}  // namespace zarv
